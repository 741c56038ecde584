#include "core/StudentListBlock.h"

#include "core/ByteReader.h"
#include "core/Cp949.h"
#include "core/DecimalNumber.h"
#include "core/FileIo.h"
#include "core/FileMessages.h"

#include <algorithm>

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
    result_.version = readDecimalPrefix(in_.readFieldView(HeaderFieldLimit));
    for (int i = 0; i < 9; ++i)
        in_.readFieldView(HeaderFieldLimit);
    long long rows = std::max(0, readDecimalPrefix(in_.readFieldView(CountFieldLimit)));
    long long columns = std::max(0, readDecimalPrefix(in_.readFieldView(CountFieldLimit)));

    // Every cell the bytes can fill takes at least its ";", so a shape beyond the remaining
    // bytes would only add empty cells: the table is cut to what they can fill, plus a
    // slack that keeps the announced shape of a small block cut short.
    const long long fillable = static_cast<long long>(in_.remaining()) + CellSlack;
    columns = std::min(columns, fillable);
    rows = std::min(rows, columns > 0 ? std::max(1LL, fillable / columns) : fillable);
    rows_ = static_cast<int>(rows);
    columns_ = static_cast<int>(columns);
    if (result_.version > ownVersion)
        result_.messages.emplace_back(messages::NewerBlock);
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
    CellReader cells(bytes, ownVersion);
    // The earlier table goes first, whole: widening its rows to the new column count would
    // cost its rows times the new columns before any cut.
    list = StudentList();
    list.resize(cells.rows(), cells.columns());

    // The list keeps its cells up to the last one with a text, and no cell after the last
    // ";" that follows a text can hold one: reserving that many spares the doubling of a
    // growing table, which would take twice its room while it moves.
    // Past those cells only empty ones are left, which the list does not hold: reading
    // stops there.
    const long long textCells = std::min(static_cast<long long>(cells.rows()) * cells.columns(),
                                         cellsBeforeLastText(bytes));
    list.reserve(static_cast<std::size_t>(textCells));
    cp949::Decoder decoder;
    const int columns = std::max(cells.columns(), 1);
    for (long long index = 0; index < textCells; ++index) {
        const auto cell = cells.next();
        if (!cell)
            break;
        if (!cell->empty())
            list.setCell(static_cast<int>(index / columns), static_cast<int>(index % columns), decoder.toUtf8(*cell));
    }
    return cells.result();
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
