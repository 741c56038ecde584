#include "core/StudentListBlock.h"

#include "core/ByteReader.h"
#include "core/Cp949.h"
#include "core/DecimalNumber.h"
#include "core/FileIo.h"
#include "core/FileMessages.h"

#include <algorithm>

namespace kelvora {

std::string StudentListBlock::write(const StudentList& list, int version)
{
    std::string bytes = std::to_string(version) + ";";
    for (int i = 0; i < 9; ++i)
        bytes += "0;";
    bytes += std::to_string(list.rowCount()) + ";";
    bytes += std::to_string(list.columnCount()) + ";";
    for (int row = 0; row < list.rowCount(); ++row) {
        for (int column = 0; column < list.columnCount(); ++column) {
            bytes += cp949::fromUtf8Lossy(list.cell(row, column));
            bytes += ';';
        }
    }
    return bytes;
}

StudentListBlock::ReadResult StudentListBlock::read(std::string_view bytes, int ownVersion, StudentList& list)
{
    ReadResult result;
    list.clearCells();
    ByteReader in(bytes);
    result.version = readDecimalPrefix(in.readField(HeaderFieldLimit));
    for (int i = 0; i < 9; ++i)
        in.readField(HeaderFieldLimit);
    long long rows = std::max(0, readDecimalPrefix(in.readField(CountFieldLimit)));
    long long columns = std::max(0, readDecimalPrefix(in.readField(CountFieldLimit)));

    // Every cell that holds anything takes at least one byte, so cells past the remaining
    // bytes would all be empty: no table grows much beyond what its bytes can fill. The
    // slack keeps the announced shape of a small block that was cut short.
    const long long fillable = static_cast<long long>(in.remaining()) + CellSlack;
    columns = std::min(columns, fillable);
    rows = std::min(rows, columns > 0 ? fillable / columns + 1 : fillable);
    list.resize(list.rowCount(), static_cast<int>(columns));
    list.resize(static_cast<int>(rows), static_cast<int>(columns));

    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            list.setCell(row, column, cp949::toUtf8(in.readField(CellFieldLimit)));

    if (result.version > ownVersion)
        result.messages.emplace_back(messages::NewerBlock);
    return result;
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
    return saveFileAtomically(path, StudentListBlock::write(list, version)) ? SaveResult::ok() : SaveResult::failed();
}

} // namespace kelvora
