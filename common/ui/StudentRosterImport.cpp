/*
 * Walks the user through importing a roster and hands the confirmed list back to the caller,
 * changing no list itself. The path is question, file dialog, reading, sheet choice, preview, and
 * every refusal or failure on the way ends it with nullopt. The reader's Result carries everything
 * the texts need, so the free functions below only turn its fields into lines. The preview and the
 * "no student" text share the skipped-row and refusal lines, so both describe a file in the same
 * words.
 */
#include "ui/StudentRosterImport.h"

#include "core/FileIo.h"
#include "core/FileMessages.h"
#include "ui/FileRequests.h"
#include "ui/GuiTools.h"
#include "workbook/StudentRosterFile.h"

#include <QStringList>

namespace kelvora {
namespace {

QString csvFormat(const StudentRosterReader::Result& result)
{
    using Encoding = StudentRosterReader::Encoding;
    // UTF-8 is the fallback: an encoding not tested below is shown under this name too.
    QString encoding = QStringLiteral("UTF-8");
    if (result.encoding == Encoding::Cp949)
        encoding = QStringLiteral("CP949");
    else if (result.encoding == Encoding::Utf16Le)
        encoding = QStringLiteral("UTF-16");
    else if (result.encoding == Encoding::Utf16Be)
        encoding = QStringLiteral("UTF-16BE");
    // With its particle: "탭으로", not "탭로".
    QString separator = QStringLiteral("쉼표로");
    if (result.separator == ';')
        separator = QStringLiteral("세미콜론으로");
    else if (result.separator == '\t')
        separator = QStringLiteral("탭으로");
    return QStringLiteral("%1, %2 구분").arg(encoding, separator);
}

// Expects a workbook result: any format other than Xls is labelled .xlsx, so formatLine() must
// send CSV results to csvFormat() first.
QString workbookFormat(const StudentRosterReader::Result& result)
{
    const QString kind = result.format == StudentRosterReader::Format::Xls ? QStringLiteral("Excel 97-2003(.xls)")
                                                                           : QStringLiteral("Excel(.xlsx)");
    QString sheet = QStringLiteral("시트 \"%1\"").arg(QString::fromStdString(result.sheet));
    // The count is formatted in its own string and then appended, so a sheet name that happens to
    // contain "%1" can't take its place. A workbook with one sheet gets no count.
    if (result.sheetCount > 1)
        sheet += QStringLiteral("(%1개 중)").arg(result.sheetCount);
    return kind + QStringLiteral(", ") + sheet;
}

// Where a row stands: a line of a CSV file, a row of a sheet as the spreadsheet numbers it.
QString placeOf(const StudentRosterReader::Result& result, int line)
{
    return result.format == StudentRosterReader::Format::Csv ? QStringLiteral("%1번째 줄").arg(line)
                                                             : QStringLiteral("%1행").arg(line);
}

QString formatLine(const StudentRosterReader::Result& result)
{
    QString header = QStringLiteral("머리글 없음(번호, 이름, 성별, 비고 순서)");
    if (result.hasHeader)
        header = result.headerLine <= 1 ? QStringLiteral("첫 줄은 머리글")
                                        : QStringLiteral("%1이 머리글").arg(placeOf(result, result.headerLine));
    const QString format = result.format == StudentRosterReader::Format::Csv ? csvFormat(result)
                                                                             : workbookFormat(result);
    // Both values go into one arg() call, which fills the markers in a single pass. Chained calls
    // would replace a "%2" inside a sheet name with the header text.
    return QStringLiteral("파일: %1, %2").arg(format, header);
}

// Takes a list row (1 = first student). The brackets and the dash appear only with a value to
// hold, so number 3 without gender or note gives "3. " and the name.
QString studentLine(const StudentList& list, int row)
{
    const auto cell = [&list, row](StudentList::Column column) { return QString::fromUtf8(list.cell(row, column)); };
    QString line = cell(StudentList::Number) + QStringLiteral(". ") + cell(StudentList::Name);
    if (!cell(StudentList::Gender).isEmpty())
        line += QStringLiteral(" (") + cell(StudentList::Gender) + QStringLiteral(")");
    if (!cell(StudentList::Note).isEmpty())
        line += QStringLiteral(" - ") + cell(StudentList::Note);
    return line;
}

// The title and other rows above the header, which the import leaves out.
QStringList skippedLines(const StudentRosterReader::Result& result)
{
    // An empty list adds no line when previewText() appends it, not even a blank one.
    if (result.skippedRows.empty())
        return {};
    QStringList lines {QStringLiteral("머리글 위의 줄 %1개는 가져오지 않습니다:").arg(result.skippedRows.size())};
    // The row text comes from the file and may contain "%", so it shares one arg() call with its
    // place.
    for (const StudentRosterReader::SkippedRow& row : result.skippedRows)
        lines << QStringLiteral("%1: %2").arg(placeOf(result, row.line), QString::fromStdString(row.text));
    return lines;
}

} // namespace

// Keeps a reference to the dialogs, which must outlive this object.
StudentRosterImport::StudentRosterImport(Dialogs& dialogs, QString caption, QString question)
    : dialogs_(dialogs)
    , caption_(std::move(caption))
    , question_(std::move(question))
{
}

std::optional<StudentList> StudentRosterImport::run(QWidget* parent)
{
    // Any answer other than Yes ends the import, before a file dialog has opened.
    if (!question_.isEmpty() &&
        dialogs_.message(parent, caption_, question_, Dialogs::Icon::Question, Dialogs::Buttons::YesNo) !=
            Dialogs::Answer::Yes)
        return std::nullopt;
    const QString path = dialogs_.openFile(parent, fileRequests::toOpen(gui::fromUtf8(StudentRosterFile::Filter)));
    if (path.isEmpty())
        return std::nullopt;
    // One byte beyond the limit is enough for the reader to refuse a file that is too big.
    const auto bytes = readFileBytes(gui::localPath(path), StudentRosterFile::MaxBytes + 1);
    if (!bytes) {
        dialogs_.message(parent, caption_, gui::fromUtf8(messages::OpenError), Dialogs::Icon::Error);
        return std::nullopt;
    }
    // Called back while the workbook is being read. The items keep the order of the names, so the
    // chosen position is also the sheet's index; a cancelled choice becomes nullopt.
    const auto chooseSheet = [this, parent](const std::vector<std::string>& names) -> std::optional<std::size_t> {
        QStringList items;
        for (const std::string& name : names)
            items << QString::fromStdString(name);
        const auto chosen = dialogs_.choice(parent, caption_, sheetQuestion(), items);
        return chosen ? std::optional(static_cast<std::size_t>(*chosen)) : std::nullopt;
    };
    // A missing result ends the import without a message here, unlike the read error above.
    auto read = StudentRosterFile::read(*bytes, gui::localPath(path), chooseSheet);
    if (!read)
        return std::nullopt;
    StudentRosterReader::Result& result = *read;
    // Without students there is nothing to confirm, so a warning explains why and the Yes/No
    // preview is left out.
    if (result.list.studentCount() == 0) {
        dialogs_.message(parent, caption_, nothingText(result), Dialogs::Icon::Warning);
        return std::nullopt;
    }
    if (dialogs_.message(parent, caption_, previewText(result), Dialogs::Icon::Question, Dialogs::Buttons::YesNo) !=
        Dialogs::Answer::Yes)
        return std::nullopt;
    // The list is a member reached through a reference, so a plain return would copy it; the move
    // is the last use of the result, after the preview has read it.
    return std::move(result.list);
}

QString StudentRosterImport::previewText(const StudentRosterReader::Result& result)
{
    const StudentList& list = result.list;
    const StudentList::Counts counts = list.counts();
    QStringList lines;
    // Chained arg() calls fill the lowest marker left each time, so the order here must stay
    // students, boys, girls.
    lines << QStringLiteral("학생 %1명(남자 %2명, 여자 %3명)을 가져옵니다.")
                 .arg(counts.students)
                 .arg(counts.boys)
                 .arg(counts.girls)
          << formatLine(result);
    if (result.schoolNumbers)
        lines << QStringLiteral("번호가 %1보다 커서 반 번호가 아닌 학번으로 보입니다. 학번 그대로 가져옵니다.")
                     .arg(StudentRosterReader::MaxClassNumber);
    lines << skippedLines(result) << QString();
    // Row 0 holds the column headers, so students start at 1. With 23 students, rows 1 to 5 are
    // listed and the line below says "… 외 18명"; with 5 or fewer that line is left out.
    for (int row = 1; row <= std::min(PreviewRows, counts.students); ++row)
        lines << studentLine(list, row);
    if (counts.students > PreviewRows)
        lines << QStringLiteral("… 외 %1명").arg(counts.students - PreviewRows);
    // Refused rows change the closing question too, so that a Yes knowingly accepts a list without
    // them. Either way the question is the last line, next to the buttons.
    if (result.refusedRows > 0)
        lines << QString() << refusalLines(result) << QString()
              << QStringLiteral("가져올 수 없는 줄을 빼고 학생 목록을 바꾸시겠습니까?");
    else
        lines << QString() << QStringLiteral("지금 학생 목록을 이 학생들로 바꾸시겠습니까?");
    return lines.join(QLatin1Char('\n'));
}

QString StudentRosterImport::sheetQuestion()
{
    return QStringLiteral("학생 명단이 있는 시트를 고르십시오.");
}

// Sections are set apart by a blank line and appear only when they have content, so a file with
// neither skipped nor refused rows gives the first sentence alone.
QString StudentRosterImport::nothingText(const StudentRosterReader::Result& result)
{
    QString text = QStringLiteral("가져올 수 있는 학생이 없습니다.");
    if (!result.skippedRows.empty())
        text += QStringLiteral("\n\n") + skippedLines(result).join(QLatin1Char('\n'));
    if (result.refusedRows > 0)
        text += QStringLiteral("\n\n") + refusalLines(result);
    return text;
}

// Expects refusedRows above 0 or a whole-file refusal at the front, since otherwise the heading
// would announce 0 lines; both callers check refusedRows first.
QString StudentRosterImport::refusalLines(const StudentRosterReader::Result& result)
{
    // A file refused whole has no lines to name.
    if (!result.refusals.empty() && result.refusals.front().line == 0)
        return QString::fromStdString(StudentRosterReader::problemText(result.refusals.front().problem));
    QStringList lines {QStringLiteral("가져올 수 없는 줄 %1개:").arg(result.refusedRows)};
    int shown = 0;
    for (const StudentRosterReader::Refusal& refusal : result.refusals) {
        // The counter is compared before it grows, so ten refusals pass and the eleventh stops the
        // loop.
        if (shown++ == ShownRefusals)
            break;
        const QString why = QString::fromStdString(StudentRosterReader::problemText(refusal.problem));
        // A refusal without a line number shows its reason alone.
        lines << (refusal.line > 0 ? QStringLiteral("%1: %2").arg(placeOf(result, refusal.line), why) : why);
    }
    // The rest is worked out from refusedRows, the same total the heading shows: 12 refused rows
    // give ten lines and "… 외 2줄".
    if (result.refusedRows > ShownRefusals)
        lines << QStringLiteral("… 외 %1줄").arg(result.refusedRows - ShownRefusals);
    return lines.join(QLatin1Char('\n'));
}

} // namespace kelvora
