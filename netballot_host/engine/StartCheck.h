#pragma once

#include "core/VoteList.h"

#include <optional>
#include <string>
#include <string_view>

namespace kelvora {

// What must hold before the host starts its server: a port the system can listen on and
// a vote list the clients can show and answer.
namespace StartCheck {

// The listening port read from the port box as every number is read; nullopt unless it
// is 1..65535.
std::optional<int> port(std::string_view text);

// Whether the vote has 1..5 items, each with 1..10 answers.
bool isSound(const VoteList& votes);

// What the teacher reads when the start is refused; nullopt when the host may start.
std::optional<std::string> problem(const VoteList& votes, std::string_view portText);

} // namespace StartCheck

} // namespace kelvora
