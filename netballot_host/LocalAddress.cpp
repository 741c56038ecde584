/*
 * Copies the system's network interfaces into Qt-free AddressChoice records and shows whichever
 * address AddressChoice::pick returns.
 */
#include "netballot_host/LocalAddress.h"

#include "netballot_host/engine/AddressChoice.h"

#include <QNetworkInterface>

namespace kelvora {

QString LocalAddress::find()
{
    std::vector<AddressChoice::Interface> interfaces;
    for (const QNetworkInterface& found : QNetworkInterface::allInterfaces()) {
        AddressChoice::Interface candidate;
        // Both flags are required: IsUp alone says the interface is enabled, while IsRunning also
        // asks that it is operational, which a card without a cable typically is not.
        candidate.up = found.flags().testFlag(QNetworkInterface::IsUp) &&
            found.flags().testFlag(QNetworkInterface::IsRunning);
        candidate.loopback = found.flags().testFlag(QNetworkInterface::IsLoopBack);
        for (const QNetworkAddressEntry& entry : found.addressEntries()) {
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                candidate.ipv4.push_back(entry.ip().toString().toStdString());
        }
        interfaces.push_back(std::move(candidate));
    }
    return QString::fromStdString(AddressChoice::pick(interfaces));
}

} // namespace kelvora
