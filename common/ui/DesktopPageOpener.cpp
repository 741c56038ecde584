/*
 * Hands the URL to the desktop's handler and drops openUrl()'s success result.
 */
#include "ui/DesktopPageOpener.h"

#include <QDesktopServices>

namespace kelvora {

void DesktopPageOpener::open(const QUrl& url)
{
    QDesktopServices::openUrl(url);
}

} // namespace kelvora
