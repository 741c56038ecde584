/*
 * Keeps the current duty and its roll count between calls, so a caller can space the rolls out in
 * time. nextDuty() must come before the first roll(), and again after a finished one; the duty
 * table itself records which names are used up.
 */
#include "dutydraw/OneByOneDutyDraw.h"

namespace kelvora {

bool OneByOneDutyDraw::nextDuty(const DutyList& duties)
{
    if (duty_ >= duties.dutyCount())
        return false;
    ++duty_;
    tick_ = 0;
    return true;
}

// Looks only at rows above the current duty, so holders left from an earlier draw in this and
// later rows block nobody. Names are compared, not list positions.
bool OneByOneDutyDraw::taken(std::string_view name, const DutyList& duties) const
{
    for (int row = 1; row < duty_; ++row) {
        if (duties.cell(row, DutyList::Student) == name)
            return true;
    }
    return false;
}

OneByOneDutyDraw::Roll OneByOneDutyDraw::roll(const StudentList& students, int candidates, DutyList& duties,
                                              RunnerRandom& random)
{
    // Rejected candidates are drawn again without end, so first make sure one can be taken.
    bool anyFree = false;
    for (int row = 1; row <= candidates && !anyFree; ++row)
        anyFree = !taken(students.cell(row, StudentList::Name), duties);
    if (duty_ < 1 || !anyFree)
        return {{}, false, true};

    ++tick_;
    int row = random.pick(candidates) + 1;
    while (taken(students.cell(row, StudentList::Name), duties))
        row = random.pick(candidates) + 1;
    Roll result {std::string(students.cell(row, StudentList::Name)), tick_ >= RollsPerDuty, false};
    if (result.finished) {
        duties.setCell(duty_, DutyList::Student, result.name);
        duties.setCell(duty_, DutyList::StudentNo, std::to_string(row));
    }
    return result;
}

} // namespace kelvora
