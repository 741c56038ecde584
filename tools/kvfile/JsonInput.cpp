#include "kvfile/JsonInput.h"

#include <algorithm>

namespace kelvora::kvfile {

int JsonInput::integer(std::string_view key, int fallback)
{
    const Json* value = get(key);
    return value ? integerValue(*value, key, fallback) : fallback;
}

bool JsonInput::flag(std::string_view key, bool fallback)
{
    const Json* value = get(key);
    return value ? flagValue(*value, key, fallback) : fallback;
}

std::string JsonInput::text(std::string_view key, std::string fallback)
{
    const Json* value = get(key);
    return value ? textValue(*value, key, std::move(fallback)) : fallback;
}

std::optional<CivilDate> JsonInput::date(std::string_view key)
{
    const Json* value = get(key);
    if (!value)
        return std::nullopt;
    const auto date = value->isString() ? CivilDate::fromStored(value->asString()) : std::nullopt;
    if (!date)
        fail("\"" + std::string(key) + "\" must be a date written yyyy-mm-dd");
    return date;
}

int JsonInput::integerValue(const Json& value, std::string_view what, int fallback)
{
    if (const auto number = value.asInt())
        return *number;
    fail("\"" + std::string(what) + "\" must be a whole number");
    return fallback;
}

bool JsonInput::flagValue(const Json& value, std::string_view what, bool fallback)
{
    if (value.isBool())
        return value.asBool();
    if (const auto number = value.asInt(); number && (*number == 0 || *number == 1))
        return *number == 1;
    fail("\"" + std::string(what) + "\" must be true, false, 0 or 1");
    return fallback;
}

std::string JsonInput::textValue(const Json& value, std::string_view what, std::string fallback)
{
    if (value.isString())
        return value.asString();
    fail("\"" + std::string(what) + "\" must be a string");
    return fallback;
}

void JsonInput::allowOnly(std::initializer_list<std::string_view> allowed)
{
    for (const auto& member : root_.members())
        if (std::find(allowed.begin(), allowed.end(), member.first) == allowed.end())
            fail("unknown key \"" + member.first + "\"");
}

void JsonInput::fail(const std::string& reason)
{
    if (error_.empty())
        error_ = reason;
}

} // namespace kelvora::kvfile
