#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace kelvora::kvfile {

// A JSON value as kvfile reads and prints it: objects keep their members in the order of
// the file.
using Json = nlohmann::ordered_json;

// The member of that key, or nullptr (also for anything but an object).
const Json* memberOf(const Json& object, std::string_view key);

// The number when it is a whole number within the int range, however it was written
// (3, 3.0 and 3e0 alike).
std::optional<int> wholeNumber(const Json& value);

} // namespace kelvora::kvfile
