/*
 * Stores, prints and exports a run's result and reports through message boxes. save splits by
 * mode: groups are written to a group file, a pick round goes to keepPickRound, and a speaking
 * order is refused. The last saved grouping is remembered with its path and document until
 * beginRun clears it. A group file written successfully is announced with fileWritten; CSV and PNG
 * bytes go through writeBytes, which reports only failure.
 */
#include "groupdraw/GroupResultActions.h"

#include "groupdraw/GroupDrawTexts.h"
#include "groupdraw/GroupListPrinter.h"
#include "groupdraw/engine/GroupResultCsv.h"
#include "groupdraw/engine/GroupRunPreparation.h"

#include "core/FileIo.h"
#include "core/FileMessages.h"
#include "core/GroupDrawFile.h"
#include "ui/FileRequests.h"
#include "ui/GuiTools.h"
#include "ui/PrintFailure.h"

#include <QBuffer>
#include <QImage>
#include <QWidget>

namespace kelvora {

GroupResultActions::GroupResultActions(Dialogs& dialogs, const DateSource& dates, QWidget* dialogParent,
                                       QObject* parent)
    : QObject(parent)
    , dialogs_(dialogs)
    , dates_(dates)
    , dialogParent_(dialogParent)
{
    GroupListPrinter::prepare(printer_);
}

bool GroupResultActions::save(const GroupRun& run)
{
    if (run.mode == GroupRun::Mode::PickOne)
        return keepPickRound(run);
    if (run.mode != GroupRun::Mode::Groups) {
        showMessage(QStringLiteral("발표 순서는 파일에 저장하지 않습니다.\n인쇄하거나 CSV로 내보내 주세요."),
                    Dialogs::Icon::Information);
        return false;
    }
    if (saved_ && saved_->groups == run.groups)
        return write(saved_->path, saved_->document);
    QString path = QString::fromStdString(run.path);
    if (path.isEmpty())
        path = askSavePath(GroupDrawFile::Filter, GroupDrawFile::Extension);
    if (path.isEmpty())
        return false;
    const GroupDrawDocument document = GroupRunPreparation::savedDocument(run, dates_.today());
    if (!write(path, document))
        return false;
    // Set only after the write succeeded, so after a failed save the next try builds the document
    // afresh.
    saved_ = Saved {run.groups, path, document};
    return true;
}

bool GroupResultActions::write(const QString& path, const GroupDrawDocument& document)
{
    // The date goes on a copy, so the remembered document stays as built and a rewrite gets the
    // day it happens.
    GroupDrawDocument written = document;
    written.lastModified = dates_.today().stored();
    const SaveResult result = GroupDrawFile::save(gui::localPath(path), written, dates_.today());
    if (!result) {
        showMessage(QString::fromStdString(result.message), Dialogs::Icon::Error);
        return false;
    }
    showMessage(gui::fromUtf8(groupDrawTexts::SaveSuccess), Dialogs::Icon::Information);
    emit fileWritten(path, written);
    return true;
}

bool GroupResultActions::keepPickRound(const GroupRun& run)
{
    // Without a path there is no group file to update, so this returns without writing or showing
    // a message.
    if (run.path.empty())
        return false;
    GroupDrawDocument document = GroupRunPreparation::withPickRound(run);
    document.lastModified = dates_.today().stored();
    const QString path = QString::fromStdString(run.path);
    // Saved directly rather than through write, which would show its success message after every
    // pick.
    const SaveResult result = GroupDrawFile::save(run.path, document, dates_.today());
    if (!result) {
        showMessage(QString::fromStdString(result.message), Dialogs::Icon::Error);
        return false;
    }
    emit fileWritten(path, document);
    return true;
}

bool GroupResultActions::print(const GroupRun& run)
{
    // Cancelling the dialog returns false without a message, just as a failed print returns false
    // with one.
    if (!dialogs_.printerSetup(dialogParent_, printer_))
        return false;
    if (GroupListPrinter::print(printer_, run, dates_.today()))
        return true;
    showMessage(PrintFailure::text(printer_), Dialogs::Icon::Error);
    return false;
}

bool GroupResultActions::exportCsv(const GroupRun& run)
{
    const QString path = askSavePath(GroupResultCsv::Filter, GroupResultCsv::Extension);
    return !path.isEmpty() && writeBytes(path, GroupResultCsv::write(run));
}

bool GroupResultActions::savePicture(QWidget* widget)
{
    const QString path = askSavePath("PNG 그림 파일(*.png)|*.png", "png");
    if (path.isEmpty())
        return false;
    // On white and without an alpha channel, as the vote result viewer saves its chart.
    QImage image(widget->size(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it is filled before render; parts the widget does
    // not paint stay white.
    image.fill(Qt::white);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    // Encoded in memory first, so a failed encoding leaves a file already at that path untouched.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        showMessage(gui::fromUtf8(messages::SaveError), Dialogs::Icon::Error);
        return false;
    }
    return writeBytes(path, bytes.toStdString());
}

bool GroupResultActions::writeBytes(const QString& path, const std::string& bytes)
{
    if (saveFileAtomically(gui::localPath(path), bytes))
        return true;
    showMessage(gui::fromUtf8(messages::SaveError), Dialogs::Icon::Error);
    return false;
}

QString GroupResultActions::askSavePath(const char* filter, const char* extension)
{
    const QString path = dialogs_.saveFile(dialogParent_, fileRequests::toSave(filter, extension, exportPath_));
    // Cancelling keeps the last path, which is passed to the next dialog; group files, CSV and PNG
    // share it.
    if (!path.isEmpty())
        exportPath_ = path;
    return path;
}

void GroupResultActions::showMessage(const QString& text, Dialogs::Icon icon)
{
    dialogs_.message(dialogParent_, gui::fromUtf8(groupDrawTexts::Caption), text, icon);
}

} // namespace kelvora
