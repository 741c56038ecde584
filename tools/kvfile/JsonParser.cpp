#include "kvfile/JsonParser.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <unordered_set>
#include <vector>

namespace kelvora::kvfile {
namespace {

// Walks the text for the library's parser and counts what it has read, so that the
// errors found while taking the values in can say where, as the parser's own errors do.
class CountingIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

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

// An object or array being read. Objects look their keys up in a set once they are big,
// so a hostile object of a million keys costs no million scans.
struct Frame {
    enum class Kind { Object, Array, Table, Row };
    static constexpr std::size_t KeySetFrom = 16;

    bool holds(const std::string& name) const
    {
        if (keys.empty())
            return value.contains(name);
        return keys.count(name) > 0;
    }

    void added(const std::string& name)
    {
        if (!keys.empty()) {
            keys.insert(name);
        } else if (value.size() >= KeySetFrom) {
            for (auto member = value.begin(); member != value.end(); ++member)
                keys.insert(member.key());
        }
    }

    Kind kind;
    Json value;
    // The key of the member being read.
    std::string key;
    std::unordered_set<std::string> keys;
};

// Builds the value from the parser's events. Refuses what the parser lets through but
// kvfile does not take: a key that stands twice, a number beyond the double range,
// nesting deeper than JsonParser::MaxDepth. With tables, the rows of the table keys of
// the top object go to their CellTable instead of becoming values.
class ValueBuilder : public nlohmann::json_sax<Json> {
public:
    ValueBuilder(std::string_view text, const std::size_t& read, JsonSource* tables)
        : text_(text)
        , read_(read)
        , tables_(tables)
    {
    }

    bool null() override { return add(Json(nullptr)); }
    bool boolean(bool value) override { return add(Json(value)); }
    bool number_integer(number_integer_t value) override { return add(Json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return add(Json(value)); }
    bool number_float(number_float_t value, const string_t&) override
    {
        if (!std::isfinite(value))
            return fail("a number out of range");
        return add(Json(value));
    }
    bool string(string_t& value) override
    {
        if (!frames_.empty() && frames_.back().kind == Frame::Kind::Row) {
            table_->addCell(value);
            return true;
        }
        return add(Json(std::move(value)));
    }
    bool binary(binary_t&) override { return fail("binary data"); }

    bool start_object(std::size_t) override { return open(Frame::Kind::Object, Json::object()); }
    bool key(string_t& key) override
    {
        Frame& object = frames_.back();
        if (object.holds(key))
            return fail("the key \"" + key + "\" stands twice");
        object.key = std::move(key);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override
    {
        if (tables_ && frames_.size() == 1 && frames_.back().kind == Frame::Kind::Object &&
            JsonSource::isTableKey(frames_.back().key)) {
            table_.emplace(frames_.back().key);
            return open(Frame::Kind::Table, Json());
        }
        if (!frames_.empty() && frames_.back().kind == Frame::Kind::Table) {
            table_->startRow();
            return open(Frame::Kind::Row, Json());
        }
        return open(Frame::Kind::Array, Json::array());
    }
    bool end_array() override { return close(); }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) override
    {
        // "[json.exception.parse_error.101] parse error at line 1, column 2: ...": the
        // library's words and place, without its own number. A reason without a place
        // (a number too big) gets the place the parser gives.
        std::string reason = error.what();
        if (reason.rfind("[json.exception.", 0) == 0 && reason.find("] ") != std::string::npos)
            reason.erase(0, reason.find("] ") + 2);
        if (reason.rfind("parse error at line ", 0) == 0)
            record(std::move(reason));
        else
            failAt(reason, position);
        return false;
    }

    const std::string& error() const { return error_; }
    Json takeValue() { return std::move(root_); }

private:
    bool open(Frame::Kind kind, Json value)
    {
        if (frames_.size() >= static_cast<std::size_t>(JsonParser::MaxDepth) + 1)
            return fail("nesting deeper than " + std::to_string(JsonParser::MaxDepth));
        frames_.push_back(Frame {kind, std::move(value), {}, {}});
        return true;
    }

    bool close()
    {
        // A row of a table holds nothing of its own: it ends without a move.
        if (frames_.back().kind == Frame::Kind::Row) {
            frames_.pop_back();
            table_->endRow();
            return true;
        }
        Frame done = std::move(frames_.back());
        frames_.pop_back();
        if (done.kind == Frame::Kind::Table) {
            // The table keeps its place among the members as null.
            std::string key = frames_.back().key;
            tables_->tables.emplace(std::move(key), std::move(*table_));
            table_.reset();
            return add(Json(nullptr));
        }
        return add(std::move(done.value));
    }

    bool add(Json value)
    {
        if (frames_.empty()) {
            root_ = std::move(value);
            return true;
        }
        Frame& parent = frames_.back();
        switch (parent.kind) {
        case Frame::Kind::Object:
            // The key was checked: the member goes at the end without another search.
            parent.value.get_ref<Json::object_t&>().emplace_back(parent.key, std::move(value));
            parent.added(parent.key);
            return true;
        case Frame::Kind::Array:
            parent.value.get_ref<Json::array_t&>().push_back(std::move(value));
            return true;
        case Frame::Kind::Table:
            table_->addNonRow();
            return true;
        case Frame::Kind::Row:
            table_->addNonString();
            return true;
        }
        return true;
    }

    // The reason with the place the reading has come to, in the library's words.
    bool fail(const std::string& reason) { return failAt(reason, read_); }

    bool failAt(const std::string& reason, std::size_t read)
    {
        const std::string_view before = text_.substr(0, std::min(read, text_.size()));
        const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
        const std::size_t lineStart = before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
        record("parse error at line " + std::to_string(line) + ", column " + std::to_string(before.size() - lineStart) +
               ": " + reason);
        return false;
    }

    void record(std::string error)
    {
        if (!error_.empty())
            return;
        // One line, whatever the reason quotes.
        std::replace_if(
            error.begin(), error.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
        error_ = std::move(error);
    }

    std::string_view text_;
    const std::size_t& read_;
    JsonSource* tables_;
    std::vector<Frame> frames_;
    std::optional<CellTable> table_;
    Json root_;
    std::string error_;
};

// Runs the parser over the text; false with the builder's error.
bool parseInto(std::string_view text, ValueBuilder& builder, std::size_t& read)
{
    return Json::sax_parse(CountingIterator(text.data(), &read), CountingIterator(text.data() + text.size(), &read),
                           &builder) &&
        builder.error().empty();
}

} // namespace

JsonParser::Result<Json> JsonParser::parse(std::string_view text)
{
    std::size_t read = 0;
    ValueBuilder builder(text, read, nullptr);
    Result<Json> result;
    if (parseInto(text, builder, read))
        result.value = builder.takeValue();
    else
        result.error = builder.error();
    return result;
}

JsonParser::Result<JsonSource> JsonParser::parseSource(std::string_view text)
{
    std::size_t read = 0;
    JsonSource source;
    ValueBuilder builder(text, read, &source);
    Result<JsonSource> result;
    if (parseInto(text, builder, read)) {
        source.object = builder.takeValue();
        result.value = std::move(source);
    } else {
        result.error = builder.error();
    }
    return result;
}

} // namespace kelvora::kvfile
