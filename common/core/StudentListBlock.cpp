#include "core/StudentListBlock.h"

#include "core/ByteReader.h"
#include "core/Cp949.h"
#include "core/DecimalNumber.h"
#include "core/FileIo.h"
#include "core/FileMessages.h"

#include <algorithm>
#include <cstring>

namespace kelvora {
namespace {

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
    return static_cast<long long>(
               std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(end - 1), ';')) +
        1;
}

// The version and the shape, cut to what the bytes after them can fill.
struct Head {
    StudentListBlock::ReadResult result;
    int rows = 0;
    int columns = 0;
    // The bytes the head takes.
    std::size_t bytes = 0;
};

// `in` reads the first `headBytes` of a block of `blockBytes`.
Head readHead(ByteReader& in, std::size_t headBytes, std::size_t blockBytes, int ownVersion)
{
    using namespace StudentListBlock;
    Head head;
    head.result.version = readDecimalPrefix(in.readFieldView(HeaderFieldLimit));
    for (int i = 0; i < 9; ++i)
        in.readFieldView(HeaderFieldLimit);
    long long rows = std::max(0, readDecimalPrefix(in.readFieldView(CountFieldLimit)));
    long long columns = std::max(0, readDecimalPrefix(in.readFieldView(CountFieldLimit)));

    // Every cell the bytes can fill takes at least its ";", so a shape beyond the remaining
    // bytes would only add empty cells: the table is cut to what they can fill, plus a
    // slack that keeps the announced shape of a small block cut short.
    head.bytes = headBytes - in.remaining();
    const long long fillable = static_cast<long long>(blockBytes - head.bytes) + CellSlack;
    columns = std::min(columns, fillable);
    rows = std::min(rows, columns > 0 ? std::max(1LL, fillable / columns) : fillable);
    head.rows = static_cast<int>(rows);
    head.columns = static_cast<int>(columns);
    if (head.result.version > ownVersion)
        head.result.messages.emplace_back(messages::NewerBlock);
    return head;
}

// The longest head: ten fields and two counts, each at its limit.
constexpr std::size_t MaxHeadBytes = 10 * StudentListBlock::HeaderFieldLimit + 2 * StudentListBlock::CountFieldLimit;

} // namespace

std::string StudentListBlock::write(const StudentList& list, int version)
{
    std::string bytes = std::to_string(version) + ";";
    for (int i = 0; i < 9; ++i)
        bytes += "0;";
    bytes += std::to_string(list.rowCount()) + ";";
    bytes += std::to_string(list.columnCount()) + ";";
    cp949::LossyEncoder encoder;
    for (int row = 0; row < list.rowCount(); ++row) {
        for (int column = 0; column < list.columnCount(); ++column) {
            bytes += encoder.fromUtf8(list.cell(row, column));
            bytes += ';';
        }
    }
    return bytes;
}

StudentListBlock::CellReader::CellReader(std::string_view bytes, int ownVersion) : in_(bytes)
{
    const Head head = readHead(in_, bytes.size(), bytes.size(), ownVersion);
    result_ = head.result;
    rows_ = head.rows;
    columns_ = head.columns;
}

std::optional<std::string_view> StudentListBlock::CellReader::next()
{
    if (in_.atEnd() || cellsRead_ >= static_cast<long long>(rows_) * columns_)
        return std::nullopt;
    ++cellsRead_;
    return in_.readFieldView(CellFieldLimit);
}

StudentListBlock::ReadResult StudentListBlock::read(std::string_view bytes, int ownVersion, StudentList& list)
{
    list.clearCells();
    // The head alone goes through the field reader, which keeps a copy of what it reads;
    // the cells are split here, as CellReader splits them.
    const std::string_view headBytes = bytes.substr(0, MaxHeadBytes);
    ByteReader headReader(headBytes);
    const Head head = readHead(headReader, headBytes.size(), bytes.size(), ownVersion);
    std::string_view cells = bytes.substr(head.bytes);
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
    for (long long index = 0; index < textCells && !cells.empty(); ++index) {
        std::string_view cell;
        if (cells.front() == ';') {
            cells.remove_prefix(1);
        } else {
            // Up to the ";" or CellFieldLimit bytes, the ";" counting as one of them.
            const std::size_t window = std::min(CellFieldLimit, cells.size());
            const auto* separator = static_cast<const char*>(std::memchr(cells.data(), ';', window));
            const std::size_t length = separator ? static_cast<std::size_t>(separator - cells.data()) : window;
            cell = cells.substr(0, length);
            cells.remove_prefix(separator ? length + 1 : length);
        }
        list.appendCell(cell.size() * cp949::Decoder::MaxUtf8PerByte,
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
