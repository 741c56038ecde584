/*
 * Decides whether a duty draw may start and explains the answer in text lines. Count, gender and
 * media checks run in a fixed order and append to one shared writer, so the order of the calls is
 * the order of the lines on screen. Errors alone block the start; warnings are only tallied in the
 * closing line.
 */
#include "dutydraw/DutyStartCheck.h"

#include "dutydraw/DutyAssignmentEngine.h"

namespace kelvora {
namespace {

// Collects the report. Going through error() and warning() keeps the tallies in step with the
// lines, and canStart() depends on the error tally.
class ReportWriter {
public:
    void note(std::string line) { report.lines.push_back(std::move(line)); }
    void error(std::string line)
    {
        ++report.errors;
        note(std::move(line));
    }
    void warning(std::string line)
    {
        ++report.warnings;
        note(std::move(line));
    }

    DutyStartCheck::Report report;
};

void checkCounts(ReportWriter& out, const StudentList& students, const DutyList& duties)
{
    // Boys plus girls are compared, not all rows: three students of whom one has another gender,
    // against three duties, give 2 < 3 and block the start.
    const auto counts = DutyAssignmentEngine::count(students, duties);
    switch (DutyAssignmentEngine::check(counts)) {
    case DutyAssignmentEngine::Check::TooManyDuties:
        out.error("[Error]당번 개수가 학생 수보다 많습니다.");
        break;
    case DutyAssignmentEngine::Check::EqualCounts:
        out.note("* 당번 개수와 학생 수가 같습니다.");
        break;
    case DutyAssignmentEngine::Check::MoreStudents:
        out.note("* 당번 개수보다 학생 수가 많습니다.");
        break;
    }
    // A draw without duties would present an empty grid and save nothing of use.
    if (counts.duties == 0)
        out.error("[Error]정할 당번이 하나도 없습니다.");
}

// The one-by-one draw picks among the first boys + girls rows, so every row of another
// gender keeps one row at the end of the list from ever being drawn.
void checkGenders(ReportWriter& out, const StudentList& students)
{
    for (const int row : DutyStartCheck::rowsWithoutGender(students)) {
        out.warning("[Warning]" + std::to_string(row) + "번째 학생(" +
                    std::string(students.cell(row, StudentList::Name)) +
                    ")의 성별이 '남자'나 '여자'가 아닙니다. 한 당번씩 정할 때 목록 끝의 학생이 뽑히지 않습니다.");
    }
}

} // namespace

std::vector<int> DutyStartCheck::rowsWithoutGender(const StudentList& students)
{
    std::vector<int> rows;
    for (int row = 1; row <= students.studentCount(); ++row) {
        const std::string_view gender = students.cell(row, StudentList::Gender);
        if (gender != StudentList::Boy && gender != StudentList::Girl)
            rows.push_back(row);
    }
    return rows;
}

DutyStartCheck::Report DutyStartCheck::run(const StudentList& students, const DutyList& duties, const Media& media)
{
    ReportWriter out;
    out.note("===당번정하기가 가능한지 확인합니다.===");
    checkCounts(out, students, duties);
    checkGenders(out, students);
    // A custom file is looked at only if it would be used: with sounds off, missing music is
    // neither noted nor counted as an error.
    if (!media.soundsOff && media.customMusic) {
        if (media.musicFound)
            out.note("* 사용자 지정 배경음악 파일이 존재합니다.");
        else
            out.error("[Error]배경음악 파일을 찾을 수 없습니다.");
    }
    if (media.customPicture) {
        if (media.pictureFound)
            out.note("* 사용자 지정 배경화면 파일이 존재합니다.");
        else
            out.error("[Error]배경화면 파일을 찾을 수 없습니다.");
    }
    out.note("");
    // Must follow all the checks, since an error added later would be missed here and in the
    // totals.
    if (!out.report.canStart())
        out.note("* 불가능 사유를 확인하시고, 편집기에서 수정하셔야 합니다.");
    out.note("--Error:" + std::to_string(out.report.errors) + ", Warning:" + std::to_string(out.report.warnings));
    return out.report;
}

} // namespace kelvora
