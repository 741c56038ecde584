#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvora {

struct JsonParseResult;

// A JSON value: what kvfile prints and reads. Objects keep their keys in insertion order
// so the output reads in the order of the file.
class Json {
public:
    enum class Type { Null, Bool, Number, String, Array, Object, Rows };
    // Nesting deeper than this is refused; no kvfile source comes near it.
    static constexpr int MaxDepth = 64;

    Json() = default;
    Json(bool value) : type_(Type::Bool), bool_(value) { }
    Json(int value) : type_(Type::Number), number_(value) { }
    Json(long long value) : type_(Type::Number), number_(static_cast<double>(value)) { }
    Json(double value) : type_(Type::Number), number_(value) { }
    Json(std::string value) : type_(Type::String), string_(std::move(value)) { }
    Json(const char* value) : Json(std::string(value)) { }
    static Json array();
    static Json object();

    // A table of text cells made while it is printed, for a table too big to hold as values
    // (a student list file of any size): `next` gives the next cell, row by row. It prints
    // as an array of `rows` arrays of `columns` strings; the cells are made once, by the
    // printing or by nextRow(), and copies of the value share them.
    using CellSource = std::function<void(std::string& cell)>;
    static Json rows(std::size_t rows, std::size_t columns, CellSource next);

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isBool() const { return type_ == Type::Bool; }
    bool isNumber() const { return type_ == Type::Number; }
    bool isString() const { return type_ == Type::String; }
    bool isArray() const { return type_ == Type::Array; }
    bool isObject() const { return type_ == Type::Object; }
    bool isRows() const { return type_ == Type::Rows; }
    // The next row of a rows value; false after the last and for anything else.
    bool nextRow(std::vector<std::string>& row) const;

    bool asBool() const { return bool_; }
    double asNumber() const { return number_; }
    // The number when it is a whole number within the int range.
    std::optional<int> asInt() const;
    const std::string& asString() const { return string_; }

    // Array elements; empty for anything else.
    const std::vector<Json>& items() const { return items_; }
    Json& push(Json value);

    // Object members in insertion order; empty for anything else.
    const std::vector<std::pair<std::string, Json>>& members() const { return members_; }
    // The member of that key, or nullptr.
    const Json* find(std::string_view key) const;
    // Replaces the member of that key, or appends it.
    Json& set(const std::string& key, Json value);

    // Two-space indented text; arrays that hold only numbers, strings, booleans and nulls
    // stay on one line. Strings that are not valid UTF-8 are printed with U+FFFD.
    std::string dump() const;
    // The same text, printed as it is made, so that rows values never stand in memory whole.
    void write(std::ostream& out) const;

    // Strict RFC 8259 text: one value, nothing but blanks after it, strings valid UTF-8;
    // also no key twice in an object. Parsed by nlohmann-json.
    static JsonParseResult parse(std::string_view text);

private:
    // Text goes into `out`, which is handed on to `sink` (when there is one) as it fills.
    void dumpTo(std::string& out, std::ostream* sink, int indent) const;

    Type type_ = Type::Null;
    bool bool_ = false;
    double number_ = 0;
    std::string string_;
    std::vector<Json> items_;
    std::vector<std::pair<std::string, Json>> members_;
    struct Table;
    std::shared_ptr<Table> table_;
};

struct JsonParseResult {
    std::optional<Json> value;
    // Empty on success, else a one-line reason with the byte offset.
    std::string error;
};

} // namespace kelvora
