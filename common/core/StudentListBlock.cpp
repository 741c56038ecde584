#include "core/StudentListBlock.h"

#include "core/ByteReader.h"
#include "core/Cp949.h"
#include "core/DecimalNumber.h"
#include "core/FileIo.h"
#include "core/FileMessages.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace kelvora {
namespace {

// How many `;` the bytes hold, eight at a time: a plain count goes byte by byte, and a
// block of short cells is a third separators.
std::size_t countSeparators(std::string_view bytes)
{
    constexpr std::uint64_t Ones = 0x0101010101010101;
    constexpr std::uint64_t Low7 = 0x7F7F7F7F7F7F7F7F;
    std::size_t count = 0;
    std::size_t at = 0;
    while (bytes.size() - at >= 8) {
        // Up to 255 words a round, each adding at most one to every byte of `sum`.
        std::uint64_t sum = 0;
        for (int word = 0; word < 255 && bytes.size() - at >= 8; ++word, at += 8) {
            std::uint64_t value;
            std::memcpy(&value, bytes.data() + at, 8);
            value ^= Ones * ';';
            // The top bit of a byte is set exactly where the byte is zero.
            const std::uint64_t zero = ~(((value & Low7) + Low7) | value) & (Ones << 7);
            sum += zero >> 7;
        }
        // Bytes paired into 16-bit lanes, then the lanes added.
        constexpr std::uint64_t EvenBytes = 0x00FF00FF00FF00FF;
        const std::uint64_t pairs = (sum & EvenBytes) + ((sum >> 8) & EvenBytes);
        count += static_cast<std::size_t>((pairs * 0x0001000100010001) >> 48);
    }
    return count + static_cast<std::size_t>(std::count(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end(), ';'));
}

// How many cells the block can fill up to its last text: the separators before the last
// byte that is not a separator or a line end, plus one.
long long cellsBeforeLastText(std::string_view bytes)
{
    // A plain loop: find_last_not_of looks each byte up in its set, which is slow on the
    // megabytes of separators a damaged block can end with.
    std::size_t end = bytes.size();
    while (end > 0 && (bytes[end - 1] == ';' || bytes[end - 1] == '\r' || bytes[end - 1] == '\n'))
        --end;
    if (end == 0)
        return 0;
    return static_cast<long long>(countSeparators(bytes.substr(0, end - 1))) + 1;
}

// Where the first ";" of `window` stands, or its size.
std::size_t separatorIn(std::string_view window)
{
    // Most cells are a few bytes: looked at directly, they spare a call per cell.
    constexpr std::size_t Near = 16;
    const std::size_t near = std::min(Near, window.size());
    for (std::size_t at = 0; at < near; ++at)
        if (window[at] == ';')
            return at;
    if (near == window.size())
        return near;
    const auto* separator = static_cast<const char*>(std::memchr(window.data() + near, ';', window.size() - near));
    return separator ? static_cast<std::size_t>(separator - window.data()) : window.size();
}

// The next field of `rest`: up to its ";" (taken, not part of the field) or `limit` bytes,
// the ";" counting as one of them.
std::string_view takeField(std::string_view& rest, std::size_t limit)
{
    const std::string_view window = rest.substr(0, limit);
    const std::size_t length = separatorIn(window);
    rest.remove_prefix(length < window.size() ? length + 1 : length);
    return window.substr(0, length);
}

// The version and the shape, cut to what the bytes after them can fill.
struct Head {
    StudentListBlock::ReadResult result;
    int rows = 0;
    int columns = 0;
};

// Takes the head from the front of `rest`, which is left holding the cells.
Head takeHead(std::string_view& rest, int ownVersion)
{
    using namespace StudentListBlock;
    Head head;
    head.result.version = readDecimalPrefix(takeField(rest, HeaderFieldLimit));
    for (int i = 0; i < 9; ++i)
        takeField(rest, HeaderFieldLimit);
    long long rows = std::max(0, readDecimalPrefix(takeField(rest, CountFieldLimit)));
    long long columns = std::max(0, readDecimalPrefix(takeField(rest, CountFieldLimit)));

    // Every cell the bytes can fill takes at least its ";", so a shape beyond the remaining
    // bytes would only add empty cells: the table is cut to what they can fill, plus a
    // slack that keeps the announced shape of a small block cut short.
    const long long fillable = static_cast<long long>(rest.size()) + CellSlack;
    columns = std::min(columns, fillable);
    rows = std::min(rows, columns > 0 ? std::max(1LL, fillable / columns) : fillable);
    head.rows = static_cast<int>(rows);
    head.columns = static_cast<int>(columns);
    if (head.result.version > ownVersion)
        head.result.messages.emplace_back(messages::NewerBlock);
    return head;
}

} // namespace

std::string StudentListBlock::head(int version, std::size_t rows, std::size_t columns)
{
    std::string bytes = std::to_string(version) + ";";
    for (int i = 0; i < 9; ++i)
        bytes += "0;";
    bytes += std::to_string(rows) + ";";
    bytes += std::to_string(columns) + ";";
    return bytes;
}

std::string StudentListBlock::write(const StudentList& list, int version)
{
    std::string bytes = head(version, static_cast<std::size_t>(list.rowCount()), static_cast<std::size_t>(list.columnCount()));
    cp949::LossyEncoder encoder;
    for (int row = 0; row < list.rowCount(); ++row) {
        for (int column = 0; column < list.columnCount(); ++column) {
            bytes += encoder.fromUtf8(list.cell(row, column));
            bytes += ';';
        }
    }
    return bytes;
}

StudentListBlock::CellReader::CellReader(std::string_view bytes, int ownVersion) : text_(ByteReader::textMode(bytes))
{
    std::string_view rest = text_;
    const Head head = takeHead(rest, ownVersion);
    position_ = text_.size() - rest.size();
    result_ = head.result;
    rows_ = head.rows;
    columns_ = head.columns;
}

std::optional<std::string_view> StudentListBlock::CellReader::next()
{
    if (position_ >= text_.size() || cellsRead_ >= static_cast<long long>(rows_) * columns_)
        return std::nullopt;
    ++cellsRead_;
    std::string_view rest = std::string_view(text_).substr(position_);
    const std::string_view cell = takeField(rest, CellFieldLimit);
    position_ = text_.size() - rest.size();
    return cell;
}

StudentListBlock::ReadResult StudentListBlock::read(std::string_view bytes, int ownVersion, StudentList& list)
{
    list.clearCells();
    // Blocks are read in text mode, as every reader of the suite reads; few hold a line end
    // at all, so only those are copied.
    std::string converted;
    if (bytes.find("\r\n") != std::string_view::npos) {
        converted = ByteReader::textMode(bytes);
        bytes = converted;
    }
    std::string_view cells = bytes;
    const Head head = takeHead(cells, ownVersion);
    // The earlier table goes first, whole: widening its rows to the new column count would
    // cost its rows times the new columns before any cut.
    list = StudentList();
    list.resize(head.rows, head.columns);

    // The list keeps its cells up to the last one with a text, and no cell after the last
    // ";" that follows a text can hold one: reserving that many spares the doubling of a
    // growing table, which would take twice its room while it moves.
    // Past those cells only empty ones are left, which the list does not hold: reading
    // stops there.
    const long long textCells = std::min(static_cast<long long>(head.rows) * head.columns, cellsBeforeLastText(bytes));
    list.reserve(static_cast<std::size_t>(textCells));
    // Korean text takes half as many bytes again in UTF-8: room for that is only address
    // space until it is written.
    list.reserveText(cells.size() + cells.size() / 2);
    cp949::Decoder decoder;
    StudentList::Filler filler(list);
    for (long long index = 0; index < textCells && !cells.empty(); ++index) {
        const std::string_view cell = takeField(cells, CellFieldLimit);
        filler.append(cell.size() * cp949::Decoder::MaxUtf8PerByte,
                      [&decoder, cell](char* out) { return decoder.toUtf8(cell, out); });
    }
    return head.result;
}

StudentListBlock::ReadResult StudentListFile::load(const std::string& path, int ownVersion, StudentList& list)
{
    const auto bytes = readFileBytes(path);
    if (!bytes) {
        list.clearCells();
        return {};
    }
    return StudentListBlock::read(*bytes, ownVersion, list);
}

SaveResult StudentListFile::save(const std::string& path, const StudentList& list, int version)
{
    // A .kvl holds its block without a line end and is read without a line limit, so it
    // keeps any roster; the activity files check their lines when they are saved.
    return saveFile(path, StudentListBlock::write(list, version));
}

} // namespace kelvora
