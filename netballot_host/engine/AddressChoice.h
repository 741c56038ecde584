#pragma once

#include <string>
#include <vector>

namespace kelvora {

// The address the host shows its students: one they can reach from their own PCs.
namespace AddressChoice {

struct Interface {
    bool up = false;
    bool loopback = false;
    // Its IPv4 addresses in dotted form, in the system's order.
    std::vector<std::string> ipv4;
};

// The first IPv4 address of an interface that is up and not loopback; "127.0.0.1" when
// there is none (a vote on this PC alone still works).
std::string pick(const std::vector<Interface>& interfaces);

} // namespace AddressChoice

} // namespace kelvora
