#pragma once

#include "core/CivilDate.h"
#include "kvfile/CellRows.h"
#include "kvfile/CellTable.h"
#include "kvfile/JsonValue.h"

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kelvora::kvfile {

// The JSON object a file is built from: its members as values, except the rows of text
// cells of "students" and "duties", which are held apart as tables and stand in `object`
// as null, keeping their place.
struct JsonSource {
    // The keys whose array is taken as a table.
    static bool isTableKey(std::string_view key) { return key == "students" || key == "duties"; }
    // The source of a dumped file: its streams, and the arrays of its table keys, become
    // tables.
    static JsonSource of(Json object, CellStreams& streams);

    Json object = Json::object();
    std::map<std::string, CellTable, std::less<>> tables;
};

// Typed reads from the JSON object a file is built from. A key that is absent gives the
// fallback; a key of the wrong type records an error (the first one is kept) and also
// gives the fallback, so a build runs to the end and then reports one reason.
class JsonInput {
public:
    explicit JsonInput(const Json& root) : root_(root) { }
    explicit JsonInput(const JsonSource& source) : root_(source.object), tables_(&source.tables) { }

    const Json* get(std::string_view key) const { return memberOf(root_, key); }
    // The table of that key; nullptr when absent, or (with the error recorded) when the
    // member is no array of rows or holds a cell a list cannot hold.
    const CellTable* table(std::string_view key);

    int integer(std::string_view key, int fallback);
    // true/false, or the numbers 0 and 1.
    bool flag(std::string_view key, bool fallback);
    std::string text(std::string_view key, std::string fallback);
    // A "yyyy-mm-dd" date; nullopt when absent (or wrong, with the error recorded).
    std::optional<CivilDate> date(std::string_view key);

    // The same reads on a value that is not a member of the root.
    int integerValue(const Json& value, std::string_view what, int fallback);
    bool flagValue(const Json& value, std::string_view what, bool fallback);
    std::string textValue(const Json& value, std::string_view what, std::string fallback);

    // Records an error for every member whose key is not among `allowed`.
    void allowOnly(std::initializer_list<std::string_view> allowed);

    void fail(const std::string& reason);
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

private:
    const Json& root_;
    const std::map<std::string, CellTable, std::less<>>* tables_ = nullptr;
    std::string error_;
};

} // namespace kelvora::kvfile
