/*
 * Decides whether a seating run may start and explains why in lines of text. run walks through the
 * counts, the student list, the settings, the rules and the chosen media files, and appends a line
 * for each finding. Errors and warnings are also counted as they are added, and the final result
 * rests on those two counters, not on the text. resultText and resultColour turn that result into
 * what the panel displays.
 */
#include "seatswap/PreStartCheck.h"

#include "core/SeatingRulesCheck.h"

#include <fstream>

namespace kelvora {
namespace {

// Adds a line without touching the counters, for neutral findings and the closing text.
void add(PreStartCheck::Report& report, std::string line)
{
    report.lines.push_back(std::move(line));
}

// Counts as well as adds. The caller writes the "[Error]" prefix itself; only the counter blocks
// the start.
void error(PreStartCheck::Report& report, std::string line)
{
    ++report.errors;
    add(report, std::move(line));
}

void warning(PreStartCheck::Report& report, std::string line)
{
    ++report.warnings;
    add(report, std::move(line));
}

} // namespace

// Tests by opening the file for reading, so an empty file passes. The stream closes it on return.
bool PreStartCheck::readable(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return file.is_open();
}

void PreStartCheck::genderLines(Report& report, int students, int seats, bool boys)
{
    // Only an equal number is neutral: 13 students for 12 seats is an error, 12 for 13 a warning.
    if (students > seats)
        error(report,
              boys ? "[Error]남학생 수가 남자 자리 개수보다 많습니다."
                   : "[Error]여학생 수가 여자 자리 개수보다 많습니다.");
    else if (students == seats)
        add(report, boys ? "* 남학생 수와 남자 자리 개수가 같습니다." : "* 여학생 수와 여자 자리 개수가 같습니다.");
    else
        warning(report,
                boys ? "[주의]남학생 수보다 남자 자리 개수가 많습니다."
                     : "[주의]여학생 수보다 여자 자리 개수가 많습니다.");
}

// Students of another gender text are never placed, yet they hold a list position inside
// the range the engine places: each is named so the list can be mended first.
void PreStartCheck::unknownGenderLines(Report& report, const StudentList& students)
{
    for (int row = 1; row <= students.studentCount(); ++row) {
        // Rows count from 1, and the gender must match one of the two texts exactly.
        const std::string_view gender = students.cell(row, StudentList::Gender);
        if (gender == StudentList::Boy || gender == StudentList::Girl)
            continue;
        error(report,
              "[Error]" + std::to_string(row) + "번째 학생(" + std::string(students.cell(row, StudentList::Name)) +
                  ")의 성별이 남자나 여자가 아닙니다.");
    }
}

// The seating rules in force with their counts, and the ones the layout alone makes
// impossible, by name.
void PreStartCheck::ruleLines(Report& report, const Input& input)
{
    const bool shuffle = input.settings.placementMethod == SeatingSettings::AutoShuffle;
    for (const std::string& line : SeatingRulesCheck::inForce(input.rules))
        add(report, "* 자리 규칙: " + line);
    // A shuffle run does not use the memory of past deskmates, so this only warns; the apart and
    // front rules below do hold there and get a neutral line.
    if (shuffle && !input.rules.memory.empty())
        warning(report, "[주의]자동 뒤섞기 모드는 지난 짝꿍 기억을 지원하지 않습니다.");
    if (shuffle && (!input.rules.keptApart.empty() || !input.rules.frontStudents.empty()))
        add(report, "* 자동 뒤섞기는 짝 금지·주변 금지와 앞자리를 어기는 자리로 옮기지 않습니다.");
    // Grid and students are optional. Without either, or in shuffle mode, the search for
    // impossible rules is left out.
    if (!input.grid || !input.students || shuffle)
        return;
    for (const std::string& line : SeatingRulesCheck::impossibilities(
             *input.grid, *input.students, input.counts.students(), input.rules, input.settings.noGenderSeparation))
        error(report, "[Error]" + line);
}

PreStartCheck::Report PreStartCheck::run(const Input& input, const FileExists& exists)
{
    Report report;
    const SeatFileCounts& counts = input.counts;
    const SeatingSettings& settings = input.settings;
    const bool shuffle = settings.placementMethod == SeatingSettings::AutoShuffle;

    add(report, "===자리바꾸기가 가능한지 확인합니다.===");
    if (settings.noGenderSeparation) {
        add(report, "* 남녀 구분 안하기 모드 입니다.");
    } else {
        genderLines(report, counts.boys, counts.boySeats, true);
        genderLines(report, counts.girls, counts.girlSeats, false);
    }
    // Checked in both modes, on top of the gender lines. Boys 10 for 12 seats and girls 15 for 14
    // give a warning and an error there, and here 25 for 26 adds another warning.
    if (counts.students() > counts.seats())
        error(report, "[Error]학생 수가 자리 개수보다 많습니다.");
    else if (counts.students() == counts.seats())
        add(report, "* 학생 수와 자리 개수가 같습니다.");
    else
        warning(report, "[주의]학생 수보다 자리 개수가 많습니다.");
    // This also runs when genders are not separated.
    if (input.students)
        unknownGenderLines(report, *input.students);
    if (counts.placed() < counts.students())
        warning(report, "[주의]일부 학생이 자리에 배치되어 있지 않습니다.");
    // Both settings below warn in either mode; only the wording depends on whether a shuffle would
    // ignore them.
    if (settings.notNextToPreviousDeskmate)
        warning(report,
                shuffle ? "[주의]자동 뒤섞기 모드는 이전짝꿍과 또 안앉기 모드를 지원하지 않습니다."
                        : "[주의]이전짝꿍과 또 안앉기 모드입니다(자리배치 안될 가능성 있음).");
    if (settings.notOnSameSeatAgain)
        warning(report,
                shuffle ? "[주의]자동 뒤섞기 모드는 같은 자리 안앉기 모드를 지원하지 않습니다."
                        : "[주의]같은 자리 안앉기 모드입니다(자리배치 안될 가능성 있음).");
    ruleLines(report, input);
    // The intro skips music it cannot open, but here a chosen file that is missing blocks the
    // start. With sounds off it is not looked for.
    if (!input.soundsOff && input.customMusic) {
        if (exists(input.musicPath))
            add(report, "* 사용자 지정 배경음악 파일이 존재합니다.");
        else
            error(report, "[Error]배경음악 파일을 찾을 수 없습니다.");
    }
    if (input.customPicture) {
        if (exists(input.picturePath))
            add(report, "* 사용자 지정 배경화면 파일이 존재합니다.");
        else
            error(report, "[Error]배경화면 파일을 찾을 수 없습니다.");
    }
    // The counters are final from here on: the closing lines use add, so even the one marked
    // "[Error]" does not raise the total printed after it.
    add(report, "");
    if (report.errors > 0) {
        add(report, "[Error]검사 끝 - 자리바꾸기가 불가능합니다!");
        add(report, "* 불가능 사유를 확인하시고, 편집기에서 수정하셔야 합니다.");
    } else {
        add(report, "* 검사 끝 - 자리바꾸기가 가능합니다.");
        add(report, "* [시작]버튼을 눌러 자리바꾸기를 시작하세요.");
    }
    add(report, "--Error:" + std::to_string(report.errors) + ", Warning:" + std::to_string(report.warnings));
    // Errors outweigh warnings: 1 and 4 give Impossible, 0 and 4 Warnings, 0 and 0 Possible.
    report.result = report.errors > 0 ? Result::Impossible
                                      : (report.warnings > 0 ? Result::Warnings : Result::Possible);
    return report;
}

const char* PreStartCheck::resultText(Result result)
{
    switch (result) {
    case Result::Impossible:
        return "자리바꾸기 불가능!";
    case Result::Warnings:
        return "확인 및 주의 요망!";
    // Possible leaves the switch, so the last return also covers a value outside the enum.
    case Result::Possible:
        break;
    }
    return "자리바꾸기 가능!";
}

int PreStartCheck::resultColour(Result result)
{
    // Red sits in the lowest byte and blue in the third. 79952 is 0x013850: red 80, green 56, blue
    // 1.
    switch (result) {
    case Result::Impossible:
        return 0x0000FF; // red
    case Result::Warnings:
        return 79952; // dark brown
    case Result::Possible:
        break;
    }
    return 0xFF0000; // blue
}

} // namespace kelvora
