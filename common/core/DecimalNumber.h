#pragma once

#include <string>
#include <string_view>

namespace kelvora {

// How every number is read from a file, a field, a key or a text box: leading blanks are
// skipped, an optional sign and the digits after it are taken, the first other character
// ends the number, and text without digits reads as 0. Values beyond the int range clamp.
int readDecimalPrefix(std::string_view text);

// Whether the text holds at least one digit where readDecimalPrefix would look for it.
bool hasDecimalPrefix(std::string_view text);

} // namespace kelvora
