/*
 * Reads an int from the start of a text without failing on any input. Both public functions skip
 * blanks and one sign in the same way, so they agree on where the digits must start.
 */
#include "core/DecimalNumber.h"

#include <climits>

namespace kelvora {
namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::size_t digitsStart(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    return i;
}

} // namespace

int readDecimalPrefix(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        value = value * 10 + (text[i] - '0');
        // Capping at 2147483648 on every digit keeps long digit runs from overflowing, yet leaves
        // room for INT_MIN: "-2147483648" is exact, while the same digits without the sign clamp
        // to 2147483647.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

bool hasDecimalPrefix(std::string_view text)
{
    const std::size_t i = digitsStart(text);
    return i < text.size() && isDigit(text[i]);
}

} // namespace kelvora
