#pragma once

#include "core/DutyList.h"
#include "core/RunnerRandom.h"
#include "core/StudentList.h"

#include <string>
#include <vector>

namespace kelvora {

// The duty draw's counts, its pre-start check and the all-at-once draw. The one-by-one
// draw, which the runner drives tick by tick, is OneByOneDutyDraw.
class DutyAssignmentEngine {
public:
    struct Counts {
        int boys = 0;
        int girls = 0;
        int duties = 0;
        // Every student row, whatever its gender: the all-at-once draw picks among them.
        int students = 0;
    };
    enum class Check { TooManyDuties, EqualCounts, MoreStudents };

    // Where a draw had to stop because no assignment can exist; the runner shows the message.
    struct Outcome {
        bool complete = true;
        std::string message;
    };

    static constexpr int RejectionsBeforeRestart = 5000;
    static constexpr const char* TooFewStudentsMessage = "학생 수가 당번 개수보다 적어서 모든 당번을 정할 수 없습니다.";
    static constexpr const char* NoRepeatImpossibleMessage =
        "모든 당번이 같은 학생에게 있었기 때문에, 똑같은 당번일을 또 하지 않게 정할 수 있는 경우가 없습니다.\n"
        "'똑같은 당번일 또 안하게 정하기'를 해제하고 다시 시도해 보세요.";

    static Counts count(const StudentList& students, const DutyList& duties);
    // Boys plus girls against the duties; too many duties forbids the start.
    static Check check(const Counts& counts);

    // Column 2 (the previous holder's list position) of duty rows 1..D.
    static std::vector<std::string> previousHolders(const DutyList& duties);

    // Draws every duty at once among all student rows, each duty to a different student;
    // with noRepeat never to the student column 2 names. A sweep that runs into a dead end
    // starts over from the previous holders after 5000 rejected draws in a row. Where no
    // assignment can exist the duty list is left as it was and the outcome says why.
    static Outcome drawAllAtOnce(const StudentList& students, DutyList& duties,
                                 const std::vector<std::string>& previousHolders, bool noRepeat, RunnerRandom& random);
};

} // namespace kelvora
