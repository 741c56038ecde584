#pragma once

#include "kvfile/JsonInput.h"
#include "kvfile/JsonValue.h"

#include <optional>
#include <string>
#include <string_view>

namespace kelvora::kvfile {

// Strict RFC 8259 text, read by nlohmann-json: one value, nothing but blanks after it,
// strings valid UTF-8; also no key twice in an object, no number beyond the double range
// and no nesting deeper than MaxDepth. An error is one line that says where, in the
// library's words ("parse error at line 1, column 9: ...").
class JsonParser {
public:
    // Nesting deeper than this is refused; no kvfile source comes near it.
    static constexpr int MaxDepth = 64;

    template <typename T> struct Result {
        std::optional<T> value;
        // Empty on success.
        std::string error;
    };

    static Result<Json> parse(std::string_view text);
    // The same reading for a build: arrays of "students" and "duties" in the top object go
    // straight into tables, so a list of any size never stands in memory as values.
    static Result<JsonSource> parseSource(std::string_view text);
};

} // namespace kelvora::kvfile
