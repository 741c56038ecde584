/*
 * Packs rows of text cells into one string and later writes them out as a student list block or
 * hands them to a visitor. A row is fed as startRow, its cells, then endRow; the first error stops
 * further storing. addCell measures a cell in CP949 without keeping the result, and block()
 * converts it again while writing. Both share one encoder, whose lookup table fills as it goes, so
 * even the const block() changes state and must not run on two threads at once.
 */
#include "kvfile/CellTable.h"

#include "core/Cp949.h"
#include "core/StudentListBlock.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kelvora::kvfile {

// UTF-8 to CP949 a character at a time, each character converted once and then looked up:
// a list holds millions of short cells in a few thousand characters.
class CellTable::Encoder {
public:
    // The CP949 length of the text, its bytes appended to `out` when given; nullopt when a
    // character has no CP949 form.
    std::optional<std::size_t> encode(std::string_view utf8, std::string* out)
    {
        std::size_t length = 0;
        for (std::size_t at = 0; at < utf8.size();) {
            const auto lead = static_cast<unsigned char>(utf8[at]);
            if (lead < 0x80) {
                if (out)
                    *out += static_cast<char>(lead);
                ++length;
                ++at;
                continue;
            }
            // Stray continuation bytes, the overlong leads 0xC0 and 0xC1, and four-byte characters
            // go to the slow path; codeOf relies on this range.
            const std::uint16_t code = lead >= 0xC2 && lead < 0xF0 ? codeOf(utf8, at) : Slow;
            if (code == Slow)
                return encodeSlowly(utf8, out, length);
            if (code == None)
                return std::nullopt;
            if (out) {
                *out += static_cast<char>(code >> 8);
                *out += static_cast<char>(code & 0xFF);
            }
            length += 2;
        }
        return length;
    }

private:
    // These marks share the table with real codes. lookUp stores a code just when its first byte
    // is at least 0x80, so codes start at 0x8000 and cannot meet 0, 1 or 2.
    static constexpr std::uint16_t Unknown = 0;
    static constexpr std::uint16_t None = 1;
    static constexpr std::uint16_t Slow = 2;

    // The code of the two- or three-byte character at `at`, which it passes; Slow for
    // anything this table does not cover.
    std::uint16_t codeOf(std::string_view utf8, std::size_t& at)
    {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        const std::size_t size = lead < 0xE0 ? 2 : 3;
        if (at + size > utf8.size())
            return Slow;
        // The lead gives its low bits and the bytes after it six each: EA B0 80 gives 0xA, then
        // 0x2B0, then 0xAC00.
        std::uint32_t point = lead & (size == 2 ? 0x1F : 0x0F);
        for (std::size_t i = 1; i < size; ++i) {
            const auto next = static_cast<unsigned char>(utf8[at + i]);
            if ((next & 0xC0) != 0x80)
                return Slow;
            point = point << 6 | (next & 0x3F);
        }
        // Overlong forms and surrogates are not valid UTF-8; the full converter decides about
        // them.
        if ((size == 3 && point < 0x800) || (point >= 0xD800 && point < 0xE000))
            return Slow;
        // Made at the first character beyond ASCII, so a plain ASCII table does not pay its 128
        // KiB. Three bytes reach 0xFFFF at most, which stays inside.
        if (codes_.empty())
            codes_.resize(0x10000, Unknown);
        std::uint16_t& code = codes_[point];
        if (code == Unknown)
            code = lookUp(utf8.substr(at, size));
        at += size;
        return code;
    }

    std::uint16_t lookUp(std::string_view character)
    {
        const std::string bytes = converter_.fromUtf8(character);
        // ASCII does not come here, so a "?" is the converter's replacement and not the text's own
        // character.
        if (bytes == "?")
            return None;
        if (bytes.size() != 2 || static_cast<unsigned char>(bytes[0]) < 0x80)
            return Slow;
        return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[0]) << 8 |
                                          static_cast<unsigned char>(bytes[1]));
    }

    // What the table does not cover goes through the converter whole, from the start of
    // the cell.
    static std::optional<std::size_t> encodeSlowly(std::string_view utf8, std::string* out, std::size_t counted)
    {
        const auto bytes = cp949::fromUtf8(utf8);
        if (!bytes)
            return std::nullopt;
        if (out) {
            // Takes back what this cell has already appended, leaving earlier cells alone: after
            // "ab" and one two-byte character, 4 bytes go.
            out->resize(out->size() - counted);
            *out += *bytes;
        }
        return bytes->size();
    }

    cp949::LossyEncoder converter_;
    std::vector<std::uint16_t> codes_;
};

namespace {

// Seven bits a byte, lowest first, the high bit set while more follow: 300 becomes 0xAC 0x02.
void appendLength(std::string& entries, std::size_t value)
{
    while (value >= 0x80) {
        entries += static_cast<char>(0x80 | (value & 0x7F));
        value >>= 7;
    }
    entries += static_cast<char>(value);
}

// Reverses appendLength: 0xAC 0x02 gives 44 + 256 = 300. `at` must stand on a length written
// there, because the loop ends at a byte below 0x80 and not at the end of the text.
std::size_t readLength(std::string_view entries, std::size_t& at)
{
    std::size_t value = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(entries[at++]);
        value |= static_cast<std::size_t>(byte & 0x7F) << shift;
        if (byte < 0x80)
            return value;
    }
}

} // namespace

CellTable::CellTable(std::string name) : name_(std::move(name)), encoder_(std::make_unique<Encoder>()) { }

// Defaulted here because Encoder is complete in this file and not in the header. A moved-from
// table has no encoder and must not be given cells.
CellTable::~CellTable() = default;
CellTable::CellTable(CellTable&&) noexcept = default;
CellTable& CellTable::operator=(CellTable&&) noexcept = default;

// Without this the next row would go on counting from the previous one.
void CellTable::startRow()
{
    rowCells_ = 0;
}

void CellTable::addCell(std::string_view utf8)
{
    if (!error_.empty())
        return;
    // The reasons and their order are those of every text a file holds in a field.
    std::optional<std::size_t> length;
    if (utf8.find_first_of("\r\n") != std::string_view::npos)
        failCell("holds a line end, which the file cannot hold");
    else if (utf8.find(';') != std::string_view::npos)
        failCell("holds \";\", which the file cannot hold");
    else if (!(length = encoder_->encode(utf8, nullptr)))
        failCell("holds a character CP949 cannot encode");
    else if (*length > StudentListBlock::CellFieldLimit - 1)
        failCell("is longer than " + std::to_string(StudentListBlock::CellFieldLimit - 1) + " CP949 bytes");
    if (!error_.empty())
        return;
    // The extra one keeps an empty cell (1) apart from the end of a row (0): "ab" is stored as 3,
    // a, b.
    appendLength(entries_, utf8.size() + 1);
    entries_.append(utf8);
    cellBytes_ += *length;
    ++rowCells_;
}

void CellTable::addNonString()
{
    fail("\"" + name_ + " cell\" must be a string");
}

void CellTable::addNonRow()
{
    fail("every row of \"" + name_ + "\" must be an array of strings");
}

// A row without cells still counts and is filled up later.
void CellTable::endRow()
{
    if (!error_.empty())
        return;
    entries_ += '\0';
    ++rows_;
    columns_ = std::max(columns_, rowCells_);
}

void CellTable::addRows(CellRows& rows)
{
    for (std::size_t row = 0; row < rows.rowCount(); ++row) {
        startRow();
        // addCell copies the text before the next call makes the view invalid. After an error the
        // source is still read to its end, but nothing is stored.
        for (std::size_t column = 0; column < rows.columnCount(); ++column)
            addCell(rows.nextCell());
        endRow();
    }
}

void CellTable::failCell(const std::string& reason)
{
    fail("a cell of \"" + name_ + "\" " + reason);
}

// The first reason stays; later ones are dropped.
void CellTable::fail(std::string reason)
{
    if (error_.empty())
        error_ = std::move(reason);
}

// Rows "a", "b" and "c" make two columns, so after the head comes "a;b;c;;": the second row has
// one cell, and 2 - 1 separators fill it.
std::string CellTable::block(int version) const
{
    const std::string head = StudentListBlock::head(version, rows_, columns_);
    std::string bytes;
    // Every cell and every ";" of the full table, so the text is made in place, once.
    bytes.reserve(head.size() + cellBytes_ + rows_ * columns_);
    bytes += head;
    std::size_t rowCells = 0;
    for (std::size_t at = 0; at < entries_.size();) {
        const std::size_t length = readLength(entries_, at);
        if (length == 0) {
            bytes.append(columns_ - rowCells, ';');
            rowCells = 0;
            continue;
        }
        // The result needs no test: addCell refused cells that cannot be encoded.
        encoder_->encode(std::string_view(entries_).substr(at, length - 1), &bytes);
        bytes += ';';
        at += length - 1;
        ++rowCells;
    }
    return bytes;
}

// A visitor gets its own copy of the text and may move it. The padding runs from the row's last
// stored cell up to columns_.
void CellTable::forEachCell(const std::function<void(std::size_t, std::size_t, std::string)>& visit) const
{
    std::size_t row = 0;
    std::size_t column = 0;
    for (std::size_t at = 0; at < entries_.size();) {
        const std::size_t length = readLength(entries_, at);
        if (length == 0) {
            for (; column < columns_; ++column)
                visit(row, column, std::string());
            ++row;
            column = 0;
            continue;
        }
        visit(row, column++, entries_.substr(at, length - 1));
        at += length - 1;
    }
}

} // namespace kelvora::kvfile
