/*
 * Checks the typed address and port by their form alone; no name is looked up and no host
 * contacted.
 */
#include "netballot_client/engine/AddressCheck.h"

#include "core/DecimalNumber.h"

namespace kelvora::AddressCheck {
namespace {

constexpr int Parts = 4;
constexpr std::size_t MaxPartDigits = 3;
constexpr int MaxPart = 255;

bool isValidPart(std::string_view part)
{
    // Three digits at most keep the value within 999, so it cannot overflow. Leading zeros pass:
    // "010" counts as 10.
    if (part.empty() || part.size() > MaxPartDigits)
        return false;
    int value = 0;
    for (const char c : part) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return value <= MaxPart;
}

} // namespace

bool isValidAddress(std::string_view text)
{
    int parts = 0;
    while (true) {
        const std::size_t dot = text.find('.');
        // Without a dot, substr() takes the whole rest. "1.2.3." leaves an empty last part and is
        // refused here.
        if (!isValidPart(text.substr(0, dot)))
            return false;
        ++parts;
        if (dot == std::string_view::npos)
            break;
        text.remove_prefix(dot + 1);
    }
    return parts == Parts;
}

std::optional<int> port(std::string_view text)
{
    const int value = readDecimalPrefix(text);
    if (value < 1 || value > 65535)
        return std::nullopt;
    return value;
}

} // namespace kelvora::AddressCheck
