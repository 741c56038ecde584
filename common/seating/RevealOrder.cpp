/*
 * Reorders the student rows for the presentation and then rewrites the seating to match. arrange
 * moves the rows and records in a map where each came from; translate inverts that map and applies
 * it to the seats. The map must come from the same arrange call that moved the rows, and translate
 * may run only once per call, since its output holds rows and no longer list positions. Rows and
 * map entries count from 1, with index 0 unused.
 */
#include "seating/RevealOrder.h"

#include "core/Cp949.h"
#include "core/DecimalNumber.h"

#include <string>
#include <utility>

namespace kelvora {
namespace {

constexpr int FirstMovedColumn = StudentList::Number;
constexpr int LastMovedColumn = StudentList::Note;

void copyStudent(StudentList& to, int toRow, const StudentList& from, int fromRow)
{
    for (int column = FirstMovedColumn; column <= LastMovedColumn; ++column)
        to.setCell(toRow, column, from.cell(fromRow, column));
}

void swapStudents(StudentList& students, int a, int b)
{
    for (int column = FirstMovedColumn; column <= LastMovedColumn; ++column) {
        // The text needs a copy of its own because the next line overwrites the cell it came from.
        std::string first(students.cell(a, column));
        students.setCell(a, column, students.cell(b, column));
        students.setCell(b, column, std::move(first));
    }
}

// A bubble sort that never swaps equal keys, so equal students keep their list order.
template <typename Key>
void bubbleSort(StudentList& students, std::vector<int>& orderMap, std::vector<Key> keys, bool descending)
{
    const int last = students.studentCount();
    // Each pass carries the greatest remaining key (the smallest when descending) down to row end,
    // so the next pass can stop one row earlier.
    for (int end = last; end >= 2; --end) {
        for (int row = 1; row < end; ++row) {
            const auto r = static_cast<std::size_t>(row);
            const bool wrongWay = descending ? keys[r] < keys[r + 1] : keys[r + 1] < keys[r];
            if (!wrongWay)
                continue;
            // The keys were taken before sorting, so rows, keys and map must swap together. Keys
            // 3, 1, 2 ascending end as 1, 2, 3 with map entries 2, 3, 1.
            swapStudents(students, row, row + 1);
            std::swap(keys[r], keys[r + 1]);
            std::swap(orderMap[r], orderMap[r + 1]);
        }
    }
}

std::vector<int> numberKeys(const StudentList& students, int column)
{
    std::vector<int> keys(static_cast<std::size_t>(students.studentCount()) + 1, 0);
    for (int row = 1; row <= students.studentCount(); ++row)
        keys[static_cast<std::size_t>(row)] = readDecimalPrefix(students.cell(row, column));
    return keys;
}

// Texts compare as their CP949 bytes, unsigned, so Korean names sort in syllable order.
std::vector<std::string> textKeys(const StudentList& students, int column)
{
    std::vector<std::string> keys(static_cast<std::size_t>(students.studentCount()) + 1);
    for (int row = 1; row <= students.studentCount(); ++row)
        keys[static_cast<std::size_t>(row)] = cp949::fromUtf8Lossy(students.cell(row, column));
    return keys;
}

} // namespace

std::vector<int> RevealOrder::arrange(StudentList& students, int placementOrder, RunnerRandom& random)
{
    const int count = students.studentCount();
    std::vector<int> orderMap(static_cast<std::size_t>(count) + 1, 0);
    for (int row = 1; row <= count; ++row)
        orderMap[static_cast<std::size_t>(row)] = row;
    // Reversed and random order overwrite rows they still have to read. With four students, row 4
    // takes the old row 1, which by then already holds student 4.
    const StudentList original = students;

    switch (placementOrder) {
    case ListReversed:
        for (int row = 1; row <= count; ++row) {
            copyStudent(students, row, original, count + 1 - row);
            orderMap[static_cast<std::size_t>(row)] = count + 1 - row;
        }
        break;
    case NumberAscending:
    case NumberDescending:
        bubbleSort(students, orderMap, numberKeys(students, StudentList::Number), placementOrder == NumberDescending);
        break;
    case NameAscending:
    case NameDescending:
        bubbleSort(students, orderMap, textKeys(students, StudentList::Name), placementOrder == NameDescending);
        break;
    case NoteTextAscending:
    case NoteTextDescending:
        bubbleSort(students, orderMap, textKeys(students, StudentList::Note), placementOrder == NoteTextDescending);
        break;
    case NoteNumberAscending:
    case NoteNumberDescending:
        bubbleSort(students, orderMap, numberKeys(students, StudentList::Note), placementOrder == NoteNumberDescending);
        break;
    case RandomOrder: {
        std::vector<char> drawn(static_cast<std::size_t>(count), 0);
        for (int row = 1; row <= count; ++row) {
            // A pick serves as an index from 0 to count - 1, hence the + 1 for the list position.
            // Repeats are drawn again, so the number of draws varies; an undrawn position is left
            // for every row, so the loop can end. An empty list draws nothing.
            int pick = random.pick(count);
            while (drawn[static_cast<std::size_t>(pick)] != 0)
                pick = random.pick(count);
            drawn[static_cast<std::size_t>(pick)] = 1;
            copyStudent(students, row, original, pick + 1);
            orderMap[static_cast<std::size_t>(row)] = pick + 1;
        }
        break;
    }
    // List order and unknown orders end here with the map still mapping each row to itself.
    default:
        break;
    }
    return orderMap;
}

void RevealOrder::translate(SeatGrid::Cells& seating, const std::vector<int>& orderMap)
{
    // The map leads from row to list position, but the seats need the reverse: entries 2, 3, 1
    // give rowOf 3, 1, 2, so a seat holding 2 becomes 1. Positions missing from the map keep 0 and
    // so empty their seats.
    std::vector<int> rowOf(orderMap.size(), 0);
    for (std::size_t row = 1; row < orderMap.size(); ++row) {
        const int position = orderMap[row];
        if (position >= 1 && static_cast<std::size_t>(position) < rowOf.size())
            rowOf[static_cast<std::size_t>(position)] = static_cast<int>(row);
    }
    for (int& value : seating) {
        if (value != 0)
            value = value >= 1 && static_cast<std::size_t>(value) < rowOf.size()
                ? rowOf[static_cast<std::size_t>(value)]
                : 0;
    }
}

} // namespace kelvora
