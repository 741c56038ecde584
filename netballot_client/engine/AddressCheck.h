#pragma once

#include <optional>
#include <string_view>

namespace kelvora {

// What the student types on the connect panel, checked before any connection is tried.
namespace AddressCheck {

// Four numbers of 0..255 joined by three dots, nothing else: "192.168.0.10".
bool isValidAddress(std::string_view text);

// The port read as every number is read; nullopt unless it is 1..65535.
std::optional<int> port(std::string_view text);

} // namespace AddressCheck

} // namespace kelvora
