#include "dutydraw/DutyAssignmentEngine.h"

namespace kelvora {
namespace {

// Whether duties 1..D can go to distinct students 1..S, each (with noRepeat) avoiding the
// student whose number column 2 holds. A duty excludes at most one student, so only two
// things stand in the way: fewer students than duties, or exactly as many with every duty
// excluding the same student, who then has nowhere to go.
bool assignmentExists(int students, const std::vector<std::string>& holders, bool noRepeat)
{
    const int duties = static_cast<int>(holders.size());
    if (students < duties)
        return false;
    if (!noRepeat || duties == 0 || students > duties)
        return true;
    const std::string& first = holders.front();
    bool isStudent = false;
    for (int n = 1; n <= students && !isStudent; ++n)
        isStudent = std::to_string(n) == first;
    if (!isStudent)
        return true;
    for (const auto& holder : holders) {
        if (holder != first)
            return true;
    }
    return false;
}

} // namespace

DutyAssignmentEngine::Counts DutyAssignmentEngine::count(const StudentList& students, const DutyList& duties)
{
    const auto listed = students.counts();
    return {listed.boys, listed.girls, duties.dutyCount(), listed.students};
}

DutyAssignmentEngine::Check DutyAssignmentEngine::check(const Counts& counts)
{
    const int drawn = counts.boys + counts.girls;
    if (drawn < counts.duties)
        return Check::TooManyDuties;
    return drawn == counts.duties ? Check::EqualCounts : Check::MoreStudents;
}

std::vector<std::string> DutyAssignmentEngine::previousHolders(const DutyList& duties)
{
    std::vector<std::string> holders;
    for (int row = 1; row <= duties.dutyCount(); ++row)
        holders.push_back(duties.cell(row, DutyList::StudentNo));
    return holders;
}

DutyAssignmentEngine::Outcome DutyAssignmentEngine::drawAllAtOnce(const StudentList& students, DutyList& duties,
                                                                  const std::vector<std::string>& previousHolders,
                                                                  bool noRepeat, RunnerRandom& random)
{
    const int studentCount = students.studentCount();
    const int dutyCount = duties.dutyCount();
    if (studentCount < dutyCount)
        return {false, TooFewStudentsMessage};

    const DutyList before = duties;
    const int reach = noRepeat ? 1 : 0;
    int fails = 0;
    int duty = 1;
    while (duty <= dutyCount) {
        const int student = random.pick(studentCount) + 1;
        const std::string number = std::to_string(student);
        bool taken = false;
        for (int row = 1; row < duty + reach && !taken; ++row)
            taken = duties.cell(row, DutyList::StudentNo) == number;
        if (!taken) {
            duties.setCell(duty, DutyList::Student, std::string(students.cell(student, StudentList::Name)));
            duties.setCell(duty, DutyList::StudentNo, number);
            fails = 0;
            ++duty;
            continue;
        }
        if (++fails < RejectionsBeforeRestart)
            continue;
        for (int row = 1; row <= dutyCount; ++row) {
            const auto i = static_cast<std::size_t>(row - 1);
            duties.setCell(row, DutyList::StudentNo, i < previousHolders.size() ? previousHolders[i] : std::string());
        }
        fails = 0;
        duty = 1;
        // Every later sweep starts from these holders: if they allow no assignment, the
        // restarts would never end.
        std::vector<std::string> restored = previousHolders;
        restored.resize(static_cast<std::size_t>(dutyCount));
        if (!assignmentExists(studentCount, restored, noRepeat)) {
            duties = before;
            return {false, NoRepeatImpossibleMessage};
        }
    }
    return {};
}

} // namespace kelvora
