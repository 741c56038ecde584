#include "ui/DocumentController.h"

#include "ui/FileRequests.h"
#include "ui/GuiTools.h"

namespace kelvora {

using gui::localPath;

DocumentController::DocumentController(Dialogs& dialogs, QWidget* window, EditableDocument& document, Settings settings,
                                       QObject* parent)
    : QObject(parent)
    , dialogs_(dialogs)
    , window_(window)
    , document_(document)
    , settings_(std::move(settings))
{
}

QString DocumentController::documentName() const
{
    return path_.isEmpty() ? settings_.newDocumentName : path_;
}

void DocumentController::setModified(bool modified)
{
    if (modified_ == modified)
        return;
    modified_ = modified;
    emit modifiedChanged(modified);
}

void DocumentController::startNew()
{
    document_.startNew();
    setPath({});
    setModified(false);
    emit documentReplaced();
}

void DocumentController::newDocument()
{
    if (queryClose())
        startNew();
}

void DocumentController::openDocument()
{
    if (!queryClose())
        return;
    const QString path = dialogs_.openFile(window_, fileRequests::toOpen(settings_.filter, settings_.extension, path_));
    if (!path.isEmpty())
        openPath(path);
}

void DocumentController::openPath(const QString& path)
{
    const SectionReadResult result = document_.load(localPath(path));
    for (const std::string& message : result.messages)
        showMessage(QString::fromStdString(message), result.opened ? Dialogs::Icon::Warning : Dialogs::Icon::Error);
    // A file that could not be read leaves the document and its path as they were, so a
    // later save cannot overwrite that file with a different document.
    if (!result.opened)
        return;
    setPath(path);
    setModified(false);
    emit documentReplaced();
}

bool DocumentController::save()
{
    const QString path = path_.isEmpty() ? askSavePath() : path_;
    return !path.isEmpty() && saveTo(path);
}

bool DocumentController::saveAs()
{
    const QString path = askSavePath();
    return !path.isEmpty() && saveTo(path);
}

bool DocumentController::queryClose()
{
    if (!modified_)
        return true;
    switch (dialogs_.message(window_, settings_.caption, QStringLiteral("현재 열려 있는 파일을 저장하시겠습니까?"),
                             Dialogs::Icon::Question, Dialogs::Buttons::YesNoCancel)) {
    case Dialogs::Answer::Yes:
        // A save that was cancelled or failed stops the action: going on would lose the edits.
        return save();
    case Dialogs::Answer::No:
        return true;
    default:
        return false;
    }
}

QString DocumentController::askSavePath()
{
    return dialogs_.saveFile(window_, fileRequests::toSave(settings_.filter, settings_.extension, path_));
}

bool DocumentController::saveTo(const QString& path)
{
    const SaveResult result = document_.save(localPath(path));
    // The chosen path stays even when the save failed, so "저장" tries it again.
    setPath(path);
    if (!result) {
        showMessage(QString::fromStdString(result.message), Dialogs::Icon::Error);
        return false;
    }
    setModified(false);
    return true;
}

void DocumentController::setPath(const QString& path)
{
    path_ = path;
    emit documentNameChanged(documentName());
}

void DocumentController::showMessage(const QString& text, Dialogs::Icon icon)
{
    dialogs_.message(window_, settings_.caption, text, icon);
}

} // namespace kelvora
