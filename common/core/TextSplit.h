#pragma once

#include <string_view>
#include <vector>

namespace kelvora {

// The parts of a text between separators: "a,b," gives "a", "b" and "". An empty text
// gives no part at all. The views point into `text`.
std::vector<std::string_view> splitText(std::string_view text, char separator);

// Whether the text is a plain decimal number as the writers leave it: one to nine digits,
// so that it always fits an int.
bool isPlainNumber(std::string_view text);

} // namespace kelvora
