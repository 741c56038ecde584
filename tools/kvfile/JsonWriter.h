#pragma once

#include "kvfile/CellRows.h"
#include "kvfile/JsonValue.h"

#include <ostream>
#include <string>

namespace kelvora::kvfile {

// The text kvfile prints: two-space indents, arrays that hold only numbers, strings,
// booleans and nulls on one line, whole numbers without a fraction. Strings that are not
// valid UTF-8 are printed with U+FFFD.
class JsonWriter {
public:
    static std::string text(const Json& value);
    // The same text, handed to `out` as it is made; a member of the top object that has a
    // stream prints the stream's rows in place of its own value, so they never stand in
    // memory whole.
    static void write(std::ostream& out, const Json& value, CellStreams* streams = nullptr);
};

} // namespace kelvora::kvfile
