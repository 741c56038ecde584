#pragma once

#include "core/SaveResult.h"
#include "core/SectionReadResult.h"
#include "ui/Dialogs.h"

#include <QObject>
#include <QString>

#include <string>

class QWidget;

namespace kelvora {

// What an editor hands its DocumentController: how its document starts empty, is read
// from a file and is written to one. The editor's panels hold the document.
class EditableDocument {
public:
    virtual ~EditableDocument() = default;
    // Shows an empty document.
    virtual void startNew() = 0;
    // Reads the file into what is shown. A result that is not `opened` must have left the
    // shown document as it was.
    virtual SectionReadResult load(const std::string& path) = 0;
    // Writes what is shown (atomically); a failed result names what the teacher reads.
    virtual SaveResult save(const std::string& path) = 0;
};

// New, Open, Save, Save as and the close question of one editor window, and the modified
// flag and the path they share. A cancelled or failed save stops the action that asked
// for it; a file that cannot be opened keeps the shown document and its path.
class DocumentController : public QObject {
    Q_OBJECT

public:
    struct Settings {
        // Caption of every message box ("투표 편집하기").
        QString caption;
        // The file dialogs' filter in the form "설명(*.kve)|*.kve" and the extension.
        QString filter;
        QString extension;
        // The name shown while the document has never been saved.
        QString newDocumentName = QStringLiteral("새 문서");
    };

    DocumentController(Dialogs& dialogs, QWidget* window, EditableDocument& document, Settings settings,
                       QObject* parent = nullptr);

    bool isModified() const { return modified_; }
    // The file the document is saved to; empty while it has never been saved.
    QString filePath() const { return path_; }
    // The path, or the new document's name.
    QString documentName() const;

    // Asks whether to save a modified document first; false when the teacher cancelled or
    // the save did not happen. Call from the window's closeEvent.
    bool queryClose();

public slots:
    void setModified(bool modified = true);
    // Starts a new document without asking (the window's first document).
    void startNew();
    void newDocument();
    void openDocument();
    // What "열기" does once its dialog named `path`, without asking about the shown
    // document first (a program opening the file it was started with).
    void openPath(const QString& path);
    // False when nothing was written: the dialog was cancelled or the save failed.
    bool save();
    bool saveAs();

signals:
    void modifiedChanged(bool modified);
    // The path or the new document's name, for the title strip.
    void documentNameChanged(const QString& name);
    // A document was started or opened (not saved).
    void documentReplaced();

private:
    QString askSavePath();
    bool saveTo(const QString& path);
    void setPath(const QString& path);
    void showMessage(const QString& text, Dialogs::Icon icon);

    Dialogs& dialogs_;
    QWidget* window_;
    EditableDocument& document_;
    Settings settings_;
    QString path_;
    bool modified_ = false;
};

} // namespace kelvora
