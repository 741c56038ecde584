/*
 * Turns a finished run into CSV text, choosing the table by the run's mode. Student and group
 * texts pass through field, which quotes and guards them, while place numbers and fixed words are
 * written directly. Both table forms share studentCells for the student columns.
 */
#include "groupdraw/engine/GroupResultCsv.h"

#include "core/CsvFormulaGuard.h"

namespace kelvora {
namespace {

std::string field(std::string_view cell)
{
    return CsvFormulaGuard::exportField(cell);
}

// Number, name and gender of the student at 0-based position `p`, or empty cells for a
// position the list does not have.
std::string studentCells(const StudentList& students, int p, bool withGender)
{
    // The list counts rows from 1, so position 0 reads row 1; a position outside the list still
    // gives its empty cells, which keeps the columns aligned.
    const int row = p + 1;
    const bool known = row >= 1 && row <= students.studentCount();
    std::string cells = field(known ? students.cell(row, StudentList::Number) : "") + "," +
        field(known ? students.cell(row, StudentList::Name) : "");
    if (withGender)
        cells += "," + field(known ? students.cell(row, StudentList::Gender) : "");
    return cells;
}

std::string orderedRows(const StudentList& students, const std::vector<int>& order)
{
    std::string csv = "순서,번호,이름\r\n";
    // The place is the index plus one: order {4, 0} writes place 1 for row 5 and place 2 for row
    // 1.
    for (std::size_t i = 0; i < order.size(); ++i)
        csv += std::to_string(i + 1) + "," + studentCells(students, order[i], false) + "\r\n";
    return csv;
}

} // namespace

std::string GroupResultCsv::write(const GroupRun& run)
{
    std::string csv = "\xEF\xBB\xBF";
    const StudentList& students = run.document.students;
    switch (run.mode) {
    case GroupRun::Mode::SpeakingOrder:
        return csv + orderedRows(students, run.order);
    case GroupRun::Mode::PickOne:
        return csv + orderedRows(students, run.picked);
    case GroupRun::Mode::Groups:
        break;
    }
    csv += "모둠,번호,이름,성별,모둠장\r\n";
    for (std::size_t g = 0; g < run.groups.size(); ++g) {
        const std::string name = g < run.groupNames.size() ? run.groupNames[g] : std::string();
        // Names and leaders may be shorter than groups; a missing leader becomes -1, which marks
        // no student.
        const int leader = g < run.leaders.size() ? run.leaders[g] : -1;
        for (const int p : run.groups[g])
            csv += field(name) + "," + studentCells(students, p, true) + "," + (p == leader ? "모둠장" : "") + "\r\n";
    }
    return csv;
}

} // namespace kelvora
