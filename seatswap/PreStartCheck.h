#pragma once

#include "seating/OpenedSeatFile.h"

#include "core/SeatGrid.h"
#include "core/SeatingRuleList.h"
#include "core/SeatingSettings.h"
#include "core/StudentList.h"

#include <functional>
#include <string>
#include <vector>

namespace kelvora {

// "자리바꾸기 시작!": whether the opened file can be run with the settings of the start
// window, as the lines the check panel lists.
class PreStartCheck {
public:
    enum class Result { Possible, Warnings, Impossible };

    struct Input {
        SeatFileCounts counts;
        const StudentList* students = nullptr;
        SeatingSettings settings;
        // The layout and the seating rules as the run applies them.
        const SeatGrid* grid = nullptr;
        SeatingRuleList rules;
        bool soundsOff = false;
        bool customMusic = false;
        std::string musicPath;
        bool customPicture = false;
        std::string picturePath;
    };

    struct Report {
        std::vector<std::string> lines;
        int errors = 0;
        int warnings = 0;
        Result result = Result::Possible;
    };

    // Whether a file can be opened for reading; tests put in their own.
    using FileExists = std::function<bool(const std::string& path)>;

    static Report run(const Input& input, const FileExists& exists = readable);
    static bool readable(const std::string& path);

    // The result label's text and colour value (R + 256 G + 65536 B).
    static const char* resultText(Result result);
    static int resultColour(Result result);

private:
    static void genderLines(Report& report, int students, int seats, bool boys);
    static void unknownGenderLines(Report& report, const StudentList& students);
    static void ruleLines(Report& report, const Input& input);
};

} // namespace kelvora
