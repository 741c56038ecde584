/*
 * Answers two questions about a parsed JSON value, with an empty answer for a wrong type: which
 * member stands under a key, and which int a number equals.
 */
#include "kvfile/JsonValue.h"

#include <cmath>
#include <limits>

namespace kelvora::kvfile {

const Json* memberOf(const Json& object, std::string_view key)
{
    if (!object.is_object())
        return nullptr;
    const auto found = object.find(key);
    // The pointer leads into object itself. ordered_json keeps its members in a vector, so adding
    // one can leave it dangling.
    return found == object.end() ? nullptr : &*found;
}

std::optional<int> wholeNumber(const Json& value)
{
    constexpr auto Low = std::numeric_limits<int>::min();
    constexpr auto High = std::numeric_limits<int>::max();
    // Unsigned comes first, as is_number_integer is true for unsigned values too. 3000000000 is
    // refused here, before the cast.
    if (value.is_number_unsigned()) {
        const auto number = value.get<Json::number_unsigned_t>();
        return number <= static_cast<Json::number_unsigned_t>(High) ? std::optional<int>(static_cast<int>(number))
                                                                    : std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<Json::number_integer_t>();
        return number >= Low && number <= High ? std::optional<int>(static_cast<int>(number)) : std::nullopt;
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // 3.5 and NaN fail the floor test; infinity passes it but fails the High bound.
        return number == std::floor(number) && number >= Low && number <= High
            ? std::optional<int>(static_cast<int>(number))
            : std::nullopt;
    }
    return std::nullopt;
}

} // namespace kelvora::kvfile
