/*
 * Cuts a text at a one-character separator without copying it, and tests for short strings of
 * ASCII digits.
 */
#include "core/TextSplit.h"

#include <algorithm>

namespace kelvora {

std::vector<std::string_view> splitText(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    if (text.empty())
        return parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        // After a separator that ends the text, start equals its size: find fails and substr gives
        // the last, empty part.
        start = end + 1;
    }
}

bool isPlainNumber(std::string_view text)
{
    return !text.empty() && text.size() <= 9 &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace kelvora
