#pragma once

#include <QString>

namespace kelvora {

// The IPv4 address of this PC that the students can reach: the first of an interface that
// is up and not loopback.
class LocalAddress {
public:
    static QString find();
};

} // namespace kelvora
