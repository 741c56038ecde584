/*
 * Splits a JSON object into plain members and cell tables, then reads typed settings from it.
 * JsonSource::of moves the rows into tables and leaves null in their place; a JsonInput over that
 * source looks up tables and members by key. Wrong values do not stop the reading: they go through
 * fail(), and the caller asks ok() once at the end. A JsonInput refers to its source without
 * owning it, so the source must outlive it.
 */
#include "kvfile/JsonInput.h"

#include <algorithm>

namespace kelvora::kvfile {

JsonSource JsonSource::of(Json object, CellStreams& streams)
{
    JsonSource source;
    for (auto member = object.begin(); member != object.end(); ++member) {
        const std::string& key = member.key();
        // A stream wins over whatever the member itself holds, and is taken for any key, not just
        // the table keys.
        if (const auto stream = streams.find(key); stream != streams.end()) {
            CellTable table(key);
            table.addRows(*stream->second);
            source.tables.emplace(key, std::move(table));
        } else if (isTableKey(key) && member->is_array()) {
            CellTable table(key);
            for (const Json& row : *member) {
                if (!row.is_array()) {
                    table.addNonRow();
                    continue;
                }
                table.startRow();
                for (const Json& cell : row) {
                    if (cell.is_string())
                        table.addCell(cell.get_ref<const std::string&>());
                    else
                        table.addNonString();
                }
                table.endRow();
            }
            source.tables.emplace(key, std::move(table));
        } else {
            // A table key without a stream whose value is no array also ends up here and stays in
            // the object, where table() finds it and reports it.
            continue;
        }
        *member = nullptr;
    }
    source.object = std::move(object);
    return source;
}

// A fault noted while the table was filled is reported only here, when the table is asked for. The
// pointer leads into the source's map.
const CellTable* JsonInput::table(std::string_view key)
{
    if (tables_) {
        if (const auto found = tables_->find(key); found != tables_->end()) {
            if (!found->second.error().empty()) {
                fail(found->second.error());
                return nullptr;
            }
            return &found->second;
        }
    }
    // Without a table, a member found under the key cannot be used as rows, so it is an error; an
    // absent one is not.
    if (get(key))
        fail("\"" + std::string(key) + "\" must be an array of rows");
    return nullptr;
}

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
    // A value that is no string and a string that is no date end in the same error.
    const auto date = value->is_string() ? CivilDate::fromStored(value->get_ref<const std::string&>()) : std::nullopt;
    if (!date)
        fail("\"" + std::string(key) + "\" must be a date written yyyy-mm-dd");
    return date;
}

int JsonInput::integerValue(const Json& value, std::string_view what, int fallback)
{
    if (const auto number = wholeNumber(value))
        return *number;
    fail("\"" + std::string(what) + "\" must be a whole number");
    return fallback;
}

bool JsonInput::flagValue(const Json& value, std::string_view what, bool fallback)
{
    if (value.is_boolean())
        return value.get<bool>();
    // Other whole numbers, such as 2 or -1, fall through to the error.
    if (const auto number = wholeNumber(value); number && (*number == 0 || *number == 1))
        return *number == 1;
    fail("\"" + std::string(what) + "\" must be true, false, 0 or 1");
    return fallback;
}

std::string JsonInput::textValue(const Json& value, std::string_view what, std::string fallback)
{
    if (value.is_string())
        return value.get<std::string>();
    fail("\"" + std::string(what) + "\" must be a string");
    return fallback;
}

// Keys moved into tables are still members, as null, so they have to be allowed too. Of several
// unknown keys the first in member order is the one reported, unless an error was there before.
void JsonInput::allowOnly(std::initializer_list<std::string_view> allowed)
{
    if (!root_.is_object())
        return;
    for (auto member = root_.begin(); member != root_.end(); ++member)
        if (std::find(allowed.begin(), allowed.end(), member.key()) == allowed.end())
            fail("unknown key \"" + member.key() + "\"");
}

// The reason must not be empty, since ok() takes an empty error for success.
void JsonInput::fail(const std::string& reason)
{
    if (error_.empty())
        error_ = reason;
}

} // namespace kelvora::kvfile
