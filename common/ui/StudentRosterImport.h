#pragma once

#include "core/StudentList.h"
#include "core/StudentRosterReader.h"
#include "ui/Dialogs.h"

#include <QString>

#include <optional>

class QWidget;

namespace kelvora {

// "명단 가져오기": a class roster from a CSV file or an Excel workbook (.xlsx, .xls). The
// teacher picks the file, the sheet when a workbook has several, and sees what it would
// give (the number of students, boys and girls, the first rows, and the rows that cannot
// be stored with their lines) before anything changes; only a confirmed import comes back.
class StudentRosterImport {
public:
    // The rows shown before the import.
    static constexpr int PreviewRows = 5;
    // The refused lines shown; the rest are counted.
    static constexpr int ShownRefusals = 10;

    // `question`, when not empty, is asked with Yes/No before the file is chosen.
    StudentRosterImport(Dialogs& dialogs, QString caption, QString question = {});

    // The list to take: nullopt when the teacher cancelled or the file gives no student.
    std::optional<StudentList> run(QWidget* parent);

    // What the teacher reads before confirming: a list with students and what was refused.
    static QString previewText(const StudentRosterReader::Result& result);
    // What the teacher reads when the file gives no student at all.
    static QString nothingText(const StudentRosterReader::Result& result);
    // Asked when a workbook has more than one sheet.
    static QString sheetQuestion();

private:
    static QString refusalLines(const StudentRosterReader::Result& result);

    Dialogs& dialogs_;
    QString caption_;
    QString question_;
};

} // namespace kelvora
