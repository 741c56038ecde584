#include "ui/StudentCsvExport.h"

#include "core/StudentCsvWriter.h"
#include "ui/GuiTools.h"

namespace kelvora {

StudentCsvExport::StudentCsvExport(Dialogs& dialogs, QString caption) : dialogs_(dialogs), caption_(std::move(caption))
{
}

bool StudentCsvExport::run(QWidget* parent, const StudentList& list)
{
    Dialogs::FileRequest request;
    request.filter = gui::fromUtf8(StudentCsvWriter::Filter);
    request.defaultExtension = gui::fromUtf8(StudentCsvWriter::Extension);
    request.promptOverwrite = true;
    const QString path = dialogs_.saveFile(parent, request);
    if (path.isEmpty())
        return false;
    const SaveResult saved = StudentCsvWriter::save(gui::localPath(path), list);
    if (!saved)
        dialogs_.message(parent, caption_, QString::fromStdString(saved.message), Dialogs::Icon::Error);
    return saved.saved;
}

} // namespace kelvora
