#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelvora {

// The port of the browsers' page, checked before the host starts.
namespace WebPortCheck {

inline constexpr const char* DefaultPort = "8080";

// The port read as every number is read; nullopt unless it is 1..65535 and not the PC
// clients' port.
std::optional<int> port(std::string_view text, int votePort);

// What the teacher reads when the web port is refused; nullopt when it may be used.
std::optional<std::string> problem(std::string_view text, int votePort);

} // namespace WebPortCheck

} // namespace kelvora
