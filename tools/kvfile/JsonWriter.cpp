/*
 * Prints a JSON value as indented text, either into a string or piece by piece into a stream. The
 * type of a value picks its form, and arrays and objects print their items through the same
 * method, nested ones with the indent grown by two. All text gathers in one buffer; with a sink,
 * that buffer can be emptied between items or cells, and finish must come last to write the rest.
 * Streams of table rows replace members of the top object only.
 */
#include "kvfile/JsonWriter.h"

#include "core/Utf8Check.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace kelvora::kvfile {
namespace {

// Hands what was made so far to the stream, in pieces of about this size.
constexpr std::size_t SpillBytes = 1u << 16;

class TextMaker {
public:
    // sink may be nullptr: spill and finish then do nothing, and the whole text waits in out_ for
    // take.
    explicit TextMaker(std::ostream* sink) : sink_(sink) { }

    // Only an object given here together with streams looks into them; array and object hand
    // nullptr down, so a nested "students" prints its own value.
    void value(const Json& value, int indent, CellStreams* streams)
    {
        switch (value.type()) {
        case Json::value_t::array:
            array(value, indent);
            return;
        case Json::value_t::object:
            object(value, indent, streams);
            return;
        case Json::value_t::string:
            quoted(value.get_ref<const std::string&>());
            return;
        case Json::value_t::number_float:
            number(value.get<double>());
            return;
        default:
            out_ += value.dump();
            return;
        }
    }

    void rows(CellRows& rows, int indent)
    {
        // As an array of arrays of strings prints: each row on a line of its own, made and
        // handed on cell by cell, however long.
        const std::size_t rowCount = rows.rowCount();
        const std::size_t columnCount = rows.columnCount();
        if (rowCount == 0) {
            out_ += "[]";
            return;
        }
        out_ += "[\n";
        const std::string inner(static_cast<std::size_t>(indent + 2), ' ');
        for (std::size_t row = 0; row < rowCount; ++row) {
            out_ += inner;
            out_ += '[';
            for (std::size_t column = 0; column < columnCount; ++column) {
                if (column > 0)
                    out_ += ", ";
                // nextCell takes no position, so the cells must be asked for row by row, once
                // each, in just this order.
                quoted(rows.nextCell());
                spill();
            }
            out_ += ']';
            out_ += row + 1 < rowCount ? ",\n" : "\n";
        }
        out_ += std::string(static_cast<std::size_t>(indent), ' ') + "]";
    }

    void finish()
    {
        if (sink_)
            sink_->write(out_.data(), static_cast<std::streamsize>(out_.size()));
    }

    std::string take() { return std::move(out_); }

private:
    static bool isScalar(const Json& value) { return !value.is_array() && !value.is_object(); }

    void array(const Json& items, int indent)
    {
        // all_of is true for an empty array, which therefore prints as []. [1, null, "a"] stays on
        // one line, while [1, [2]] puts each item on its own.
        if (std::all_of(items.begin(), items.end(), isScalar)) {
            out_ += '[';
            for (auto item = items.begin(); item != items.end(); ++item) {
                if (item != items.begin())
                    out_ += ", ";
                value(*item, indent, nullptr);
            }
            out_ += ']';
            return;
        }
        out_ += "[\n";
        const std::string inner(static_cast<std::size_t>(indent + 2), ' ');
        for (auto item = items.begin(); item != items.end(); ++item) {
            out_ += inner;
            value(*item, indent + 2, nullptr);
            out_ += std::next(item) != items.end() ? ",\n" : "\n";
            spill();
        }
        out_ += std::string(static_cast<std::size_t>(indent), ' ') + "]";
    }

    void object(const Json& members, int indent, CellStreams* streams)
    {
        if (members.empty()) {
            out_ += "{}";
            return;
        }
        out_ += "{\n";
        const std::string inner(static_cast<std::size_t>(indent + 2), ' ');
        for (auto member = members.begin(); member != members.end(); ++member) {
            out_ += inner;
            quoted(member.key());
            out_ += ": ";
            // Without streams the iterator is only a placeholder: the test below checks streams
            // first and does not compare it.
            const auto stream = streams ? streams->find(member.key()) : CellStreams::iterator();
            if (streams && stream != streams->end())
                rows(*stream->second, indent + 2);
            else
                value(*member, indent + 2, nullptr);
            out_ += std::next(member) != members.end() ? ",\n" : "\n";
        }
        out_ += std::string(static_cast<std::size_t>(indent), ' ') + "}";
    }

    void quoted(std::string_view text)
    {
        // Most text needs no escape: it goes in as it is, which spares the library a value
        // and a string per cell of a big table. The rest is the library's.
        const bool plain = std::none_of(text.begin(), text.end(), [](char c) {
            // The cast matters where char is signed: the byte 0xEA would count as -22, look like a
            // control character and miss the quick way.
            return static_cast<unsigned char>(c) < 0x20 || c == '"' || c == '\\';
        });
        if (plain && utf8::isValid(text)) {
            out_ += '"';
            out_ += text;
            out_ += '"';
            return;
        }
        // The replace handler prints U+FFFD for bad bytes, where the default one would throw.
        // ensure_ascii is false, so valid text beyond ASCII stays as it is.
        out_ += Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
    }

    // The 1e15 bound keeps the cast within long long. 3.0 prints as 3 and -0.0 as 0; 2.5, infinity
    // and NaN go to the library, which prints the last two as null.
    void number(double value)
    {
        // Whole numbers print without a fraction, as every count and flag of a file is one.
        if (value == std::floor(value) && std::fabs(value) < 1e15)
            out_ += Json(static_cast<long long>(value)).dump();
        else
            out_ += Json(value).dump();
    }

    void spill()
    {
        if (sink_ && out_.size() >= SpillBytes) {
            sink_->write(out_.data(), static_cast<std::streamsize>(out_.size()));
            out_.clear();
        }
    }

    std::ostream* sink_;
    std::string out_;
};

} // namespace

std::string JsonWriter::text(const Json& value)
{
    TextMaker maker(nullptr);
    maker.value(value, 0, nullptr);
    return maker.take();
}

void JsonWriter::write(std::ostream& out, const Json& value, CellStreams* streams)
{
    TextMaker maker(&out);
    maker.value(value, 0, streams);
    maker.finish();
}

} // namespace kelvora::kvfile
