#pragma once

#include "core/VoteDocument.h"
#include "ui/Dialogs.h"
#include "ui/DocumentController.h"

#include <QWidget>

namespace kelvora {

class DateSource;
class FileInfoPanel;
class StudentListPanel;
class VotePanel;

// The vote editor: the student list, the file information and the vote items of one vote
// file, with new, open, save and save as, each guarded by the question whether to save
// the modified document first.
class VoteEditorWindow : public QWidget, private EditableDocument {
    Q_OBJECT

public:
    static constexpr int Width = 834;
    static constexpr int Height = 566;

    // startFolder: where the built-in music is found.
    VoteEditorWindow(Dialogs& dialogs, const DateSource& dates, const QString& startFolder, QWidget* parent = nullptr);

    DocumentController& documentController() { return *controller_; }
    void openPath(const QString& path) { controller_->openPath(path); }
    // The document as a save writes it.
    VoteDocument document() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* createStudentGroup();

    void startNew() override;
    SectionReadResult load(const std::string& path) override;
    SaveResult save(const std::string& path) override;
    void showDocument(const VoteDocument& document);

    Dialogs& dialogs_;
    const DateSource& dates_;
    DocumentController* controller_ = nullptr;

    StudentListPanel* students_ = nullptr;
    FileInfoPanel* fileInfo_ = nullptr;
    VotePanel* votes_ = nullptr;
};

} // namespace kelvora
