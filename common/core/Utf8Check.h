#pragma once

#include <string_view>

namespace kelvora::utf8 {

// Whether the bytes are well-formed UTF-8: no overlong forms, no surrogates, nothing past
// U+10FFFF, no sequence cut off at the end.
bool isValid(std::string_view text);

} // namespace kelvora::utf8
