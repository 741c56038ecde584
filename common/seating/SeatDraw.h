#pragma once

#include "core/RunnerRandom.h"
#include "core/SeatChangeDocument.h"
#include "core/SeatGrid.h"
#include "core/SeatingRulesCheck.h"
#include "core/SeatingSettings.h"
#include "core/StudentList.h"
#include "seating/SeatSearchRules.h"

#include <string>
#include <vector>

namespace kelvora {

// The start of one seat change: an opened seat change file and the run's choices in, the
// new seating in reveal order or a named failure out. The runner's start window and
// kvfile's draw-seats both start a seat change here, so one seed gives both one seating.
// It runs to its end in the caller's thread and shows nothing.
class SeatDraw {
public:
    struct Choices {
        // Method, order and the three rule boxes as this run has them.
        SeatingSettings settings;
        // Which of the file's seating rules this run applies.
        SeatingRulesCheck::Switches switches;
        // The generator just before the run's first draw.
        RunnerRandom random;
    };

    enum class Failure {
        None,
        // The auto shuffle has fewer than two seats to move students between.
        NoShuffle,
        // No seating meets the rules.
        NoSeating,
        // The search could not decide within its bounds: none found, none proven impossible.
        Undecided,
    };

    struct Outcome {
        Failure failure = Failure::None;
        // With NoSeating: the seating rules that leave none; with Undecided: the rules it
        // could not decide with. Lines for the message ("\n* " between them), empty when the
        // four settings alone leave none.
        std::string blockingRule;
        // The rules the search ran with; the auto shuffle keeps their kept-apart pairs and
        // front seats.
        SeatSearchRules rules;
        // In reveal order after a seating of methods 0 and 1, else in list order.
        StudentList students;
        // Methods 0 and 1: the new seating in rows of `students` (on failure what the search
        // had placed, which nothing reads); the auto shuffle: the opened seating it starts from.
        SeatGrid::Cells seating {};
        // Entry r: the list position in the opened file of the student in row r.
        std::vector<int> orderMap;
        // The generator after the run's draws.
        RunnerRandom random;

        bool seated() const { return failure == Failure::None; }
        // The failure message the start window shows under FailureCaption; empty when seated.
        std::string message() const;
    };

    static constexpr const char* FailureCaption = "Kelvora 자리바꾸기";
    static constexpr const char* FailureMessage =
        "해당 설정을 적용하여 자리배치할 수 있는 경우를 찾지 못했습니다.\n자리바꾸기를 진행할 수 없습니다.\n\n"
        "* 이전짝꿍과 자리배치 안하기 모드나 같은 자리 안않기 모드일 경우\n  체크 해제하고 다시 시도해 보세요.";

    // When the search could not decide within its bounds: it must not read as "none exists".
    static constexpr const char* UndecidedMessage =
        "해당 설정으로 자리배치할 수 있는지 끝까지 가려내지 못했습니다.\n자리바꾸기를 진행할 수 없습니다.\n\n"
        "* 규칙을 줄이거나 끄고 다시 시도해 보세요.";

    // Students 1..N, the boys and girls of the list, are seated; fixed students stay.
    static Outcome run(const SeatChangeDocument& opened, const Choices& choices);
};

} // namespace kelvora
