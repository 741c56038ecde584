/*
 * Builds the whole CSV text in memory and hands it to the file saver in one piece. The heading and
 * the student rows walk the same column array, which keeps their fields aligned. Each field passes
 * through the formula guard.
 */
#include "core/StudentCsvWriter.h"

#include "core/CsvFormulaGuard.h"
#include "core/FileIo.h"

#include <array>

namespace kelvora {
namespace {

// Position is left out: renumber() derives it from the row's place in the list.
constexpr std::array<StudentList::Column, 4> ExportedColumns {StudentList::Number, StudentList::Name,
                                                              StudentList::Gender, StudentList::Note};

void appendField(std::string& out, std::string_view cell)
{
    out += CsvFormulaGuard::exportField(cell);
}

} // namespace

std::string StudentCsvWriter::write(const StudentList& list)
{
    std::string out = "\xEF\xBB\xBF";
    const auto head = StudentList::header();
    for (std::size_t i = 0; i < ExportedColumns.size(); ++i) {
        if (i > 0)
            out += ',';
        appendField(out, head[static_cast<std::size_t>(ExportedColumns[i])]);
    }
    out += "\r\n";
    // Starts at 1 because the heading above came from StudentList::header(), whatever the list's
    // own row 0 holds.
    for (int row = 1; row < list.rowCount(); ++row) {
        for (std::size_t i = 0; i < ExportedColumns.size(); ++i) {
            if (i > 0)
                out += ',';
            appendField(out, list.cell(row, ExportedColumns[i]));
        }
        out += "\r\n";
    }
    return out;
}

SaveResult StudentCsvWriter::save(const std::string& path, const StudentList& list)
{
    return saveFile(path, write(list));
}

} // namespace kelvora
