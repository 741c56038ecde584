/*
 * Asks for a path and writes the student list there as CSV. Both an empty path and a failed save
 * make run() return false, but only the failed save shows a message, under the caption given at
 * construction.
 */
#include "ui/StudentCsvExport.h"

#include "core/StudentCsvWriter.h"
#include "ui/FileRequests.h"
#include "ui/GuiTools.h"

namespace kelvora {

StudentCsvExport::StudentCsvExport(Dialogs& dialogs, QString caption) : dialogs_(dialogs), caption_(std::move(caption))
{
}

bool StudentCsvExport::run(QWidget* parent, const StudentList& list)
{
    const QString path = dialogs_.saveFile(parent,
                                           fileRequests::toSave(StudentCsvWriter::Filter, StudentCsvWriter::Extension));
    if (path.isEmpty())
        return false;
    const SaveResult saved = StudentCsvWriter::save(gui::localPath(path), list);
    if (!saved)
        dialogs_.message(parent, caption_, QString::fromStdString(saved.message), Dialogs::Icon::Error);
    return saved.saved;
}

} // namespace kelvora
