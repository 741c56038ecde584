/*
 * Turns JSON text into Json values and Json values back into indented text. Reading goes through
 * nlohmann's event parser: a CountingIterator feeds it bytes, a JsonBuilder stacks the open
 * containers and folds each finished one into its parent, and Json::parse hands back either the
 * root or one error line. Writing is one recursive walk, dumpTo, which appends to a buffer that
 * dump() returns whole and write() empties into a stream as it grows. Rows values hold a shared
 * cell source instead of cells, so printing or reading them uses them up.
 */
#include "kvfile/Json.h"

#include "core/Utf8Check.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <limits>

namespace kelvora {
namespace {

using Library = nlohmann::json;

// Walks the text for the library's parser and counts what it has read, so that the
// errors found while building the value can say where, as the parser's own errors do.
class CountingIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    // The parser copies its iterators, so the count lives outside them and every copy adds to the
    // same one. It must outlive them, and only one copy may walk the text, or bytes are counted
    // twice.
    CountingIterator(const char* at, std::size_t* read) : at_(at), read_(read) { }

    reference operator*() const { return *at_; }
    CountingIterator& operator++()
    {
        ++at_;
        ++*read_;
        return *this;
    }
    CountingIterator operator++(int)
    {
        CountingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const CountingIterator& other) const { return at_ == other.at_; }
    bool operator!=(const CountingIterator& other) const { return at_ != other.at_; }

private:
    const char* at_;
    std::size_t* read_;
};

// Builds a Json from the parser's events. Refuses what the parser lets through but kvfile
// does not take: a key that stands twice, a number beyond the double range, nesting
// deeper than Json::MaxDepth.
class JsonBuilder : public nlohmann::json_sax<Library> {
public:
    // Kept as a reference, so that a failure sees the count as it stands at that moment, not at
    // the start.
    explicit JsonBuilder(const std::size_t& read) : read_(read) { }

    bool null() override { return add(Json()); }
    bool boolean(bool value) override { return add(Json(value)); }
    // Whole numbers become doubles too, so beyond 2^53 they are rounded: 9007199254740993 is kept
    // as 9007199254740992.
    bool number_integer(number_integer_t value) override { return add(Json(static_cast<double>(value))); }
    bool number_unsigned(number_unsigned_t value) override { return add(Json(static_cast<double>(value))); }
    bool number_float(number_float_t value, const string_t&) override
    {
        if (!std::isfinite(value))
            return fail("a number out of range");
        return add(Json(value));
    }
    bool string(string_t& value) override { return add(Json(std::move(value))); }
    bool binary(binary_t&) override { return fail("binary data"); }

    bool start_object(std::size_t) override { return open(Json::object()); }
    bool key(string_t& key) override
    {
        // The key event comes before its value, so a second one is refused here; add() would
        // otherwise let set() replace the first value silently.
        if (open_.back().find(key))
            return fail("the key \"" + key + "\" stands twice");
        keys_.push_back(std::move(key));
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Json::array()); }
    bool end_array() override { return close(); }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) override
    {
        // The library says "[json.exception.parse_error.101] parse error at line 1, column
        // 2: syntax error while parsing value - ..."; the reason is what follows the prefix
        // and the place, which the caller gives in its own words.
        std::string reason = error.what();
        if (reason.rfind("[json.exception.", 0) == 0 && reason.find("] ") != std::string::npos)
            reason.erase(0, reason.find("] ") + 2);
        // Only a text that begins this way loses its place; another kind of library error keeps
        // its wording after the first cut.
        if (reason.rfind("parse error", 0) == 0 && reason.find(": ") != std::string::npos)
            reason.erase(0, reason.find(": ") + 2);
        // The library counts the bytes read, the offending one included.
        return fail(reason, position > 0 ? position - 1 : 0);
    }

    bool failed() const { return !reason_.empty(); }
    const std::string& reason() const { return reason_; }
    std::size_t failedAt() const { return failedAt_; }
    Json takeValue() { return std::move(root_); }

private:
    bool open(Json container)
    {
        // The outermost container is not counted as nesting, hence the + 1: with MaxDepth 64, 65
        // containers may be open at once and the 66th is refused.
        if (open_.size() >= static_cast<std::size_t>(Json::MaxDepth) + 1)
            return fail("nesting deeper than " + std::to_string(Json::MaxDepth));
        open_.push_back(std::move(container));
        return true;
    }

    bool close()
    {
        // The container has to leave the stack before add() runs, because add() takes the top of
        // the stack as the parent.
        Json done = std::move(open_.back());
        open_.pop_back();
        return add(std::move(done));
    }

    // Puts a finished value where it belongs: as the root when nothing is open, else into the
    // innermost container. For {"a": {"b": 1}} keys_ holds a, b when the 1 arrives; b is used up
    // by it, and a is on top again when the inner object closes.
    bool add(Json value)
    {
        if (open_.empty()) {
            root_ = std::move(value);
        } else if (open_.back().isArray()) {
            open_.back().push(std::move(value));
        } else {
            open_.back().set(keys_.back(), std::move(value));
            keys_.pop_back();
        }
        return true;
    }

    bool fail(const std::string& reason) { return fail(reason, read_); }

    // Keeps the first failure only. The false it returns is passed on by the event methods and
    // makes the parser stop.
    bool fail(const std::string& reason, std::size_t at)
    {
        if (reason_.empty()) {
            reason_ = reason;
            failedAt_ = at;
        }
        return false;
    }

    const std::size_t& read_;
    std::vector<Json> open_;
    std::vector<std::string> keys_;
    Json root_;
    std::string reason_;
    std::size_t failedAt_ = 0;
};

// "<reason> at byte 12 (line 2, column 5)", on one line whatever the reason quotes.
std::string errorText(std::string_view text, const std::string& reason, std::size_t at)
{
    // A position past the end is pulled back to the end, so that substr and the counts stay within
    // the text.
    at = std::min(at, text.size());
    const std::string_view before = text.substr(0, at);
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lineStart = before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
    std::string error = reason + " at byte " + std::to_string(at) + " (line " + std::to_string(line) + ", column " +
        std::to_string(at - lineStart + 1) + ")";
    std::replace_if(
        error.begin(), error.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return error;
}

void appendQuoted(std::string& out, const std::string& text)
{
    // Most text needs no escape: it goes in as it is, which spares the library a value
    // and a string per cell of a big table. The rest is the library's.
    const bool plain = std::none_of(
        text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '"' || c == '\\'; });
    if (plain && utf8::isValid(text)) {
        out += '"';
        out += text;
        out += '"';
        return;
    }
    // With the replace handler invalid bytes come out as U+FFFD; the library's default would throw
    // on them. Valid non-ASCII text stays unescaped, as on the short path above.
    out += Library(text).dump(-1, ' ', false, Library::error_handler_t::replace);
}

// Hands what was made so far to the stream, in pieces of about this size.
constexpr std::size_t SpillBytes = 1u << 16;

// Does nothing without a sink, so dump() keeps the whole text. Since the buffer may be emptied
// here, code that prints can only append to it and never look back at what it wrote.
void spill(std::string& out, std::ostream* sink)
{
    if (sink && out.size() >= SpillBytes) {
        sink->write(out.data(), static_cast<std::streamsize>(out.size()));
        out.clear();
    }
}

// The 1e15 bound also keeps the cast to long long within range. 2.0 prints as 2 and 2.5 as 2.5;
// NaN and infinities go to the library, which prints null.
void appendNumber(std::string& out, double value)
{
    // Whole numbers print without a fraction, as every count and flag of a file is one.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        out += Library(static_cast<long long>(value)).dump();
    else
        out += Library(value).dump();
}

bool isScalar(const Json& value)
{
    return !value.isArray() && !value.isObject() && !value.isRows();
}

} // namespace

Json Json::array()
{
    Json value;
    value.type_ = Type::Array;
    return value;
}

Json Json::object()
{
    Json value;
    value.type_ = Type::Object;
    return value;
}

std::optional<int> Json::asInt() const
{
    // The range is checked before the cast, which is undefined for a double that does not fit. 3.0
    // gives 3; 2.5 and 1e10 give nothing, nor does NaN, which is unequal to its own floor.
    if (type_ != Type::Number || number_ != std::floor(number_) || number_ < std::numeric_limits<int>::min() ||
        number_ > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(number_);
}

// The state behind a rows value. It is reached through a shared pointer, which is why const
// methods can count it down.
struct Json::Table {
    std::size_t rowsLeft;
    std::size_t columns;
    CellSource next;
};

Json Json::rows(std::size_t rows, std::size_t columns, CellSource next)
{
    Json value;
    value.type_ = Type::Rows;
    value.table_ = std::make_shared<Table>(Table {rows, columns, std::move(next)});
    return value;
}

// Takes its row from the same countdown as dumpTo, so a later print shows only the rows left. The
// cells are not cleared before the source gets them, so it has to overwrite what they hold.
bool Json::nextRow(std::vector<std::string>& row) const
{
    if (type_ != Type::Rows || table_->rowsLeft == 0)
        return false;
    --table_->rowsLeft;
    row.resize(table_->columns);
    for (std::string& cell : row)
        table_->next(cell);
    return true;
}

// Leaves the type alone, so call it on a value from array(). The reference holds until the next
// push.
Json& Json::push(Json value)
{
    items_.push_back(std::move(value));
    return items_.back();
}

const Json* Json::find(std::string_view key) const
{
    for (const auto& member : members_)
        if (member.first == key)
            return &member.second;
    return nullptr;
}

// A replaced member keeps its place: setting a, b and then a again still prints a first. The
// reference holds until another member is appended.
Json& Json::set(const std::string& key, Json value)
{
    for (auto& member : members_) {
        if (member.first == key) {
            member.second = std::move(value);
            return member.second;
        }
    }
    members_.emplace_back(key, std::move(value));
    return members_.back().second;
}

JsonParseResult Json::parse(std::string_view text)
{
    std::size_t read = 0;
    JsonBuilder builder(read);
    // The parser's own result is not needed: each refusal passes through the builder's fail(),
    // which leaves a reason.
    Library::sax_parse(CountingIterator(text.data(), &read), CountingIterator(text.data() + text.size(), &read),
                       &builder);
    JsonParseResult result;
    if (builder.failed())
        result.error = errorText(text, builder.reason(), builder.failedAt());
    else
        result.value = builder.takeValue();
    return result;
}

// Uses up any rows value inside: a second dump prints it as [].
std::string Json::dump() const
{
    std::string out;
    dumpTo(out, nullptr, 0);
    return out;
}

void Json::write(std::ostream& out) const
{
    std::string text;
    dumpTo(text, &out, 0);
    // The rest that no spill has handed on, which for a small value is the whole text.
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// The indent is that of the line the value starts on. The caller has already written that line's
// beginning, so only the following lines are padded here.
void Json::dumpTo(std::string& out, std::ostream* sink, int indent) const
{
    const std::string inner(static_cast<std::size_t>(indent + 2), ' ');
    switch (type_) {
    case Type::Null:
        out += "null";
        return;
    case Type::Bool:
        out += bool_ ? "true" : "false";
        return;
    case Type::Number:
        appendNumber(out, number_);
        return;
    case Type::String:
        appendQuoted(out, string_);
        return;
    case Type::Array: {
        bool flat = true;
        for (const auto& item : items_)
            flat = flat && isScalar(item);
        // An array holding another container, even an empty one, is not flat: [[]] takes three
        // lines, [1, 2] takes one.
        if (items_.empty() || flat) {
            out += '[';
            for (std::size_t i = 0; i < items_.size(); ++i) {
                if (i > 0)
                    out += ", ";
                items_[i].dumpTo(out, sink, indent);
            }
            out += ']';
            return;
        }
        out += "[\n";
        for (std::size_t i = 0; i < items_.size(); ++i) {
            out += inner;
            items_[i].dumpTo(out, sink, indent + 2);
            out += i + 1 < items_.size() ? ",\n" : "\n";
            spill(out, sink);
        }
        out += std::string(static_cast<std::size_t>(indent), ' ') + "]";
        return;
    }
    case Type::Object:
        if (members_.empty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        for (std::size_t i = 0; i < members_.size(); ++i) {
            out += inner;
            appendQuoted(out, members_[i].first);
            out += ": ";
            members_[i].second.dumpTo(out, sink, indent + 2);
            out += i + 1 < members_.size() ? ",\n" : "\n";
        }
        out += std::string(static_cast<std::size_t>(indent), ' ') + "}";
        return;
    case Type::Rows: {
        // As an array of arrays of strings prints: each row on a line of its own, made and
        // handed on cell by cell, however long.
        Table& table = *table_;
        if (table.rowsLeft == 0) {
            out += "[]";
            return;
        }
        out += "[\n";
        std::string cell;
        while (table.rowsLeft > 0) {
            // Counted down before the row is printed, so that what is left decides the comma: of
            // two rows, the first leaves 1 and gets one, the second leaves 0 and gets none.
            --table.rowsLeft;
            out += inner;
            out += '[';
            for (std::size_t column = 0; column < table.columns; ++column) {
                if (column > 0)
                    out += ", ";
                table.next(cell);
                appendQuoted(out, cell);
                // Asked after each cell, not each row, so a very wide row does not pile up in the
                // buffer either.
                spill(out, sink);
            }
            out += ']';
            out += table.rowsLeft > 0 ? ",\n" : "\n";
        }
        out += std::string(static_cast<std::size_t>(indent), ' ') + "]";
        return;
    }
    }
}

} // namespace kelvora
