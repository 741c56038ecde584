#pragma once

#include "core/DutyList.h"
#include "core/RunnerRandom.h"
#include "core/StudentList.h"

#include <string>

namespace kelvora {

// The one-by-one draw: duty after duty, seven rolls each, the seventh candidate holding
// the duty. Candidates are the first boys + girls student rows; a name already given a
// duty in this draw is never drawn again.
class OneByOneDutyDraw {
public:
    static constexpr int RollsPerDuty = 7;
    static constexpr const char* NoNameLeftMessage =
        "아직 당번을 맡지 않은 이름의 학생이 남아 있지 않아서 남은 당번을 정할 수 없습니다.\n"
        "학생 목록에 같은 이름의 학생이 있는지 확인해 보세요.";

    struct Roll {
        // The accepted candidate's name, shown as the rolling name.
        std::string name;
        // The seventh roll: the result is written into the duty row.
        bool finished = false;
        // No candidate can be accepted any more (or no duty is current); nothing was drawn
        // or written.
        bool impossible = false;
    };

    // The current duty row, 0 before the first.
    int duty() const { return duty_; }
    int tick() const { return tick_; }

    // Moves to the next duty and returns true, or returns false when every duty is done.
    bool nextDuty(const DutyList& duties);

    // One roll of the current duty. `candidates` is boys + girls.
    Roll roll(const StudentList& students, int candidates, DutyList& duties, RunnerRandom& random);

private:
    bool taken(std::string_view name, const DutyList& duties) const;

    int duty_ = 0;
    int tick_ = 0;
};

} // namespace kelvora
