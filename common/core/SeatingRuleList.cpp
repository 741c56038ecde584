/*
 * Keeps a teacher's seating rules, follows students as their list positions change, and converts
 * the rules to and from separated text. Each change of the student list is expressed as a table
 * from old to new position and handed to renumber, which rewrites pairs, front students and memory
 * together. Both renumber and fromFields may leave raw or invalid entries behind and rely on
 * normalise as their last step to restore order, ranges and uniqueness.
 */
#include "core/SeatingRuleList.h"

#include "core/DecimalNumber.h"
#include "core/TextSplit.h"

#include <algorithm>
#include <numeric>

namespace kelvora {
namespace {

// Separators go only between items, so an empty list writes nothing. Nested lists need a different
// separator at each level: seatings {1,2},{4,5,6} and {3,1} become "1.2,4.5.6/3.1".
template <typename T>
void join(std::string& out, const std::vector<T>& items, char separator, void (*write)(std::string&, const T&))
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            out += separator;
        write(out, items[i]);
    }
}

// The parameter is a reference because join expects a writer that takes const T&.
void writeNumber(std::string& out, const int& value)
{
    out += std::to_string(value);
}

void writeRun(std::string& out, const SeatingRuleList::Run& run)
{
    join(out, run, '.', writeNumber);
}

void writeSeating(std::string& out, const SeatingRuleList::PastSeating& seating)
{
    join(out, seating, ',', writeRun);
}

void writePair(std::string& out, const SeatingRuleList::KeptApart& pair)
{
    // Students 3 and 7 with Distance::Around are written as "3-7-1".
    out += std::to_string(pair.first) + '-' + std::to_string(pair.second) + '-' +
        std::to_string(static_cast<int>(pair.distance));
}

// Callers size their position tables by this result, since renumber drops every position that lies
// beyond the table.
int largestStudent(const SeatingRuleList& rules)
{
    int largest = 0;
    for (const auto& pair : rules.keptApart)
        largest = std::max({largest, pair.first, pair.second});
    for (const int student : rules.frontStudents)
        largest = std::max(largest, student);
    for (const auto& seating : rules.memory) {
        for (const auto& run : seating) {
            for (const int student : run)
                largest = std::max(largest, student);
        }
    }
    return largest;
}

// Runs cut at every entry below 1; the parts of fewer than two students say nothing.
SeatingRuleList::PastSeating splitAtDamage(const SeatingRuleList::PastSeating& seating)
{
    SeatingRuleList::PastSeating parts;
    for (const auto& run : seating) {
        SeatingRuleList::Run part;
        // The index runs one past the end so that the last part is closed too. The run
        // 4,5,0,6,7,8,0,9 gives {4,5} and {6,7,8}; the lone 9 is dropped.
        for (std::size_t i = 0; i <= run.size(); ++i) {
            if (i < run.size() && run[i] > 0) {
                part.push_back(run[i]);
                continue;
            }
            if (part.size() > 1)
                parts.push_back(std::move(part));
            // The part may just have been moved from; clearing it makes it a known empty vector
            // again before reuse.
            part.clear();
        }
    }
    return parts;
}

// A memory entry as the writer leaves it: digits only. Anything else reads as 0, which
// ends the run it stands in.
int memoryEntry(std::string_view text)
{
    // The empty text needs its own test, because all_of is true for an empty range.
    const bool digits = !text.empty() &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    return digits ? readDecimalPrefix(text) : 0;
}

std::pair<int, int> ordered(int a, int b)
{
    return {std::min(a, b), std::max(a, b)};
}

} // namespace

bool SeatingRuleList::isFront(int student) const
{
    // The binary search depends on frontStudents being ascending; code that fills the list
    // directly must call normalise first.
    return std::binary_search(frontStudents.begin(), frontStudents.end(), student);
}

void SeatingRuleList::setFront(int student, bool front)
{
    // The lower bound is both the place where the student would stand and the place to insert at,
    // so the list stays sorted without another sort. Setting a state the student already has
    // changes nothing.
    const auto at = std::lower_bound(frontStudents.begin(), frontStudents.end(), student);
    const bool present = at != frontStudents.end() && *at == student;
    if (front && !present && student > 0)
        frontStudents.insert(at, student);
    else if (!front && present)
        frontStudents.erase(at);
}

bool SeatingRuleList::addKeptApart(int first, int second, Distance distance)
{
    if (first < 1 || second < 1 || first == second)
        return false;
    for (auto& pair : keptApart) {
        // Both pairs are ordered before comparing, so 7-3 finds a stored 3-7. The stored pair
        // keeps its place and its order of students; only the distance changes.
        if (ordered(pair.first, pair.second) == ordered(first, second)) {
            pair.distance = distance;
            return true;
        }
    }
    keptApart.push_back({first, second, distance});
    return true;
}

std::vector<std::pair<int, int>> SeatingRuleList::rememberedDeskmates() const
{
    std::vector<std::pair<int, int>> pairs;
    for (const auto& seating : memory) {
        for (const auto& run : seating) {
            // Each neighbour in the run makes one pair: the run 4,2,9 gives (2,4) and (2,9), but
            // not (4,9).
            for (std::size_t i = 1; i < run.size(); ++i)
                pairs.push_back(ordered(run[i - 1], run[i]));
        }
    }
    // unique removes only adjacent duplicates, so the sort has to come first.
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    return pairs;
}

void SeatingRuleList::remember(PastSeating seating)
{
    if (memoryLength <= 0) {
        memory.clear();
        return;
    }
    // Comparing with the newest entry alone is enough to stop one seating being taken twice in a
    // row; an equal but older entry does not block it.
    if (seating.empty() || (!memory.empty() && memory.front() == seating))
        return;
    // The newest goes to the front so that the cut below drops the oldest: with M = 2, memory A, B
    // and a new C become C, A.
    memory.insert(memory.begin(), std::move(seating));
    if (memory.size() > static_cast<std::size_t>(memoryLength))
        memory.resize(static_cast<std::size_t>(memoryLength));
}

SeatingRuleList::PastSeating SeatingRuleList::deskmateRuns(const SeatGrid::Cells& seating)
{
    constexpr std::size_t Columns = SeatGrid::Columns;
    PastSeating runs;
    for (std::size_t rowStart = 0; rowStart < seating.size(); rowStart += Columns) {
        Run run;
        // One column past the row counts as an empty seat, which closes a run at the row's edge
        // and keeps it from joining the next row. A row starting 5,8,0,3,0,2,6 gives {5,8} and
        // {2,6}; the lone 3 has no deskmate.
        for (std::size_t column = 0; column <= Columns; ++column) {
            const int student = column < Columns ? seating[rowStart + column] : 0;
            if (student > 0) {
                run.push_back(student);
                continue;
            }
            if (run.size() > 1)
                runs.push_back(run);
            run.clear();
        }
    }
    return runs;
}

SeatingRuleList SeatingRuleList::afterRun(const SeatingRuleList& opened, const std::vector<int>& orderMap,
                                          const SeatGrid::Cells& replacedSeating)
{
    SeatingRuleList rules = opened;
    // This must come before renumbering: the replaced seating and the opened memory both use the
    // opened file's positions, so only now can the duplicate check compare them.
    rules.remember(deskmateRuns(replacedSeating));
    if (!orderMap.empty()) {
        // The order map goes from new row to old position, and renumber needs the reverse. The map
        // {0,3,1,2} becomes the table {0,2,3,1}. Old positions that no row names stay 0 and leave
        // the rules.
        std::vector<int> table(orderMap.size(), 0);
        for (std::size_t row = 1; row < orderMap.size(); ++row) {
            const int position = orderMap[row];
            if (position > 0 && static_cast<std::size_t>(position) < table.size())
                table[static_cast<std::size_t>(position)] = static_cast<int>(row);
        }
        rules.renumber(table);
    }
    return rules;
}

void SeatingRuleList::studentDeleted(int deleted)
{
    // The table reaches the largest student in use, so that no later student is lost. Deleting 2
    // when the largest is 4 gives {0,1,0,2,3}.
    std::vector<int> table(static_cast<std::size_t>(std::max(largestStudent(*this), deleted)) + 1);
    for (int p = 1; p < static_cast<int>(table.size()); ++p)
        table[static_cast<std::size_t>(p)] = p < deleted ? p : p == deleted ? 0 : p - 1;
    renumber(table);
}

void SeatingRuleList::studentMoved(int from, int to)
{
    std::vector<int> table(static_cast<std::size_t>(std::max({largestStudent(*this), from, to})) + 1);
    std::iota(table.begin(), table.end(), 0);
    // Only positions between the two ends shift, each by one toward the gap. Moving 2 to 4 sends 3
    // to 2 and 4 to 3; moving 4 to 2 sends 2 to 3 and 3 to 4.
    for (int p = std::min(from, to); p <= std::max(from, to); ++p)
        table[static_cast<std::size_t>(p)] = p == from ? to : from < to ? p - 1 : p + 1;
    renumber(table);
}

void SeatingRuleList::keepStudents(int count)
{
    // An identity table is enough, because renumber maps everything past its end to 0. With a
    // count of 3, student 4 goes; a negative count is treated as 0 and removes everyone.
    std::vector<int> table(static_cast<std::size_t>(std::max(count, 0)) + 1);
    std::iota(table.begin(), table.end(), 0);
    renumber(table);
}

void SeatingRuleList::renumber(const std::vector<int>& newPosition)
{
    // Zero, negative positions and positions past the table all become 0, meaning gone.
    const auto map = [&](int p) {
        return p > 0 && static_cast<std::size_t>(p) < newPosition.size() ? newPosition[static_cast<std::size_t>(p)] : 0;
    };
    std::vector<KeptApart> pairs;
    for (const auto& pair : keptApart) {
        const int first = map(pair.first);
        const int second = map(pair.second);
        // A pair needs both of its students, so it goes as soon as one of them is gone.
        if (first > 0 && second > 0)
            pairs.push_back({first, second, pair.distance});
    }
    keptApart = std::move(pairs);
    std::vector<int> front;
    for (const int student : frontStudents) {
        if (const int p = map(student); p > 0)
            front.push_back(p);
    }
    frontStudents = std::move(front);
    // A student who is gone becomes 0, which splits the run: the two beside it were not
    // deskmates.
    for (auto& seating : memory) {
        for (auto& run : seating) {
            for (int& student : run)
                student = map(student);
        }
    }
    // The new positions may be out of order and the runs may hold zeros; this sorts the front
    // students and splits the runs.
    normalise();
}

void SeatingRuleList::normalise()
{
    frontRows = std::clamp(frontRows, MinFrontRows, MaxFrontRows);
    // The length is clamped before the memory is cut to it further down, so the resize never sees
    // a negative length.
    memoryLength = std::clamp(memoryLength, 0, MaxMemory);
    std::vector<KeptApart> pairs;
    // Swapping empties keptApart so that each pair can be added again under the checks of
    // addKeptApart. Invalid pairs fall out, and of duplicates the last distance wins.
    pairs.swap(keptApart);
    for (const auto& pair : pairs)
        addKeptApart(pair.first, pair.second, pair.distance);
    std::erase_if(frontStudents, [](int student) { return student < 1; });
    std::sort(frontStudents.begin(), frontStudents.end());
    frontStudents.erase(std::unique(frontStudents.begin(), frontStudents.end()), frontStudents.end());
    if (memory.size() > static_cast<std::size_t>(memoryLength))
        memory.resize(static_cast<std::size_t>(memoryLength));
    // A seating whose runs all fall apart stays as an empty entry and still takes up one of the M
    // places.
    for (auto& seating : memory)
        seating = splitAtDamage(seating);
}

std::string SeatingRuleList::fields() const
{
    if (empty())
        return {};
    // The separator is written after an empty list too, so each field keeps its index: K = 2 and M
    // = 1 with no lists give "2;1;;;;".
    std::string out = std::to_string(frontRows) + ';' + std::to_string(memoryLength) + ';';
    join(out, keptApart, ',', writePair);
    out += ';';
    join(out, frontStudents, ',', writeNumber);
    out += ';';
    join(out, memory, '/', writeSeating);
    out += ';';
    return out;
}

SeatingRuleList SeatingRuleList::fromFields(std::string_view text)
{
    SeatingRuleList rules;
    const auto fields = splitText(text, ';');
    // Fields absent from a short text read as empty text, so the parsing below needs no further
    // length checks.
    const auto field = [&](std::size_t i) { return i < fields.size() ? fields[i] : std::string_view(); };
    if (fields.empty())
        return rules;
    rules.frontRows = readDecimalPrefix(field(0));
    rules.memoryLength = readDecimalPrefix(field(1));
    for (const auto part : splitText(field(2), ',')) {
        const auto numbers = splitText(part, '-');
        // "3-7" without a distance is kept as Beside, as is any distance other than 1; a part with
        // fewer than two numbers is skipped.
        if (numbers.size() < 2)
            continue;
        const int distance = numbers.size() > 2 ? readDecimalPrefix(numbers[2]) : 0;
        rules.keptApart.push_back({readDecimalPrefix(numbers[0]), readDecimalPrefix(numbers[1]),
                                   distance == 1 ? Distance::Around : Distance::Beside});
    }
    for (const auto part : splitText(field(3), ','))
        rules.frontStudents.push_back(readDecimalPrefix(part));
    // More past seatings than the most that are ever kept are not even split.
    const auto seatings = splitText(field(4), '/');
    for (std::size_t i = 0; i < seatings.size() && i < static_cast<std::size_t>(MaxMemory); ++i) {
        PastSeating seating;
        for (const auto runText : splitText(seatings[i], ',')) {
            Run run;
            // Damaged entries are kept as 0 for now; dropping them here would make the students on
            // either side look like deskmates.
            for (const auto number : splitText(runText, '.'))
                run.push_back(memoryEntry(number));
            seating.push_back(std::move(run));
        }
        rules.memory.push_back(std::move(seating));
    }
    // The values above were stored unchecked, so this has to run last; it also cuts the memory to
    // the M that was read.
    rules.normalise();
    return rules;
}

} // namespace kelvora
