/*
 * Takes the first usable interface in the order given, so the caller's order decides between
 * several usable ones.
 */
#include "netballot_host/engine/AddressChoice.h"

namespace kelvora::AddressChoice {

std::string pick(const std::vector<Interface>& interfaces)
{
    for (const Interface& candidate : interfaces) {
        if (candidate.up && !candidate.loopback && !candidate.ipv4.empty())
            return candidate.ipv4.front();
    }
    return "127.0.0.1";
}

} // namespace kelvora::AddressChoice
