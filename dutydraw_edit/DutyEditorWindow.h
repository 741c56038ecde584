#pragma once

#include "core/DutyDrawDocument.h"
#include "ui/Dialogs.h"
#include "ui/DocumentController.h"

#include <QPrinter>
#include <QWidget>

namespace kelvora {

class DateSource;
class FileInfoPanel;
class DutyOptionsPanel;
class DutyPanel;
class DutyPrintPanel;
class EditorToolbar;
class PicturePreview;
class StudentListPanel;

// The duty draw editor: the student list, the file information, the duties and the
// options of one duty draw file, with new, open, save and save as, each guarded by the
// question whether to save the modified document first, and the printed duty list.
class DutyEditorWindow : public QWidget, private EditableDocument {
    Q_OBJECT

public:
    static constexpr int Width = 834;
    static constexpr int Height = 566;

    // startFolder: where the built-in media of the previews are found.
    DutyEditorWindow(Dialogs& dialogs, const DateSource& dates, const QString& startFolder, QWidget* parent = nullptr);

    DocumentController& documentController() { return *controller_; }
    void openPath(const QString& path) { controller_->openPath(path); }
    // The document as a save writes it.
    DutyDrawDocument document() const;
    // The report's printer, set up by "인쇄설정".
    QPrinter& printer() { return printer_; }

public slots:
    void showAbout();
    void showPrintPanel();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* createStudentGroup();
    QWidget* createDutyGroup(const QString& startFolder);
    void connectEdits();
    void printReport();

    void startNew() override;
    SectionReadResult load(const std::string& path) override;
    SaveResult save(const std::string& path) override;
    void showDocument(const DutyDrawDocument& document);

    Dialogs& dialogs_;
    const DateSource& dates_;
    DocumentController* controller_ = nullptr;
    QPrinter printer_;

    StudentListPanel* students_ = nullptr;
    FileInfoPanel* fileInfo_ = nullptr;
    DutyPanel* duties_ = nullptr;
    DutyOptionsPanel* options_ = nullptr;
    PicturePreview* preview_ = nullptr;
    DutyPrintPanel* print_ = nullptr;
    EditorToolbar* toolbar_ = nullptr;
};

} // namespace kelvora
