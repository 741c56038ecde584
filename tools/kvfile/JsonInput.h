#pragma once

#include "core/CivilDate.h"
#include "kvfile/Json.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace kelvora::kvfile {

// Typed reads from the JSON object a file is built from. A key that is absent gives the
// fallback; a key of the wrong type records an error (the first one is kept) and also
// gives the fallback, so a build runs to the end and then reports one reason.
class JsonInput {
public:
    explicit JsonInput(const Json& root) : root_(root) { }

    const Json* get(std::string_view key) const { return root_.find(key); }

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
    std::string error_;
};

} // namespace kelvora::kvfile
