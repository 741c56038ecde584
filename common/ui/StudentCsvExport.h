#pragma once

#include "core/StudentList.h"
#include "ui/Dialogs.h"

#include <QString>

class QWidget;

namespace kelvora {

// "CSV 내보내기": the student list as a CSV file for spreadsheets (UTF-8 with BOM, a header
// row), saved atomically. A failed save is reported; a saved one says nothing, as saving a
// student list file does.
class StudentCsvExport {
public:
    StudentCsvExport(Dialogs& dialogs, QString caption);

    // False when nothing was written.
    bool run(QWidget* parent, const StudentList& list);

private:
    Dialogs& dialogs_;
    QString caption_;
};

} // namespace kelvora
