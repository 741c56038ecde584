#pragma once

#include "core/GroupDrawDocument.h"
#include "ui/Dialogs.h"
#include "ui/DocumentController.h"

#include <QWidget>

class QLabel;

namespace kelvora {

class DateSource;
class EditorToolbar;
class FileInfoPanel;
class GroupRulesCheck;
class GroupRulesPanel;
class GroupSettingsPanel;
class PicturePreview;
class StudentListPanel;
struct GroupCheckWording;

// The group draw editor: the class list, the group settings, the media, the rules and the
// file information of one group file, with new, open, save and save as guarded by the
// question whether to save, and the live check whether the rules can be kept. The window
// keeps the document it opened and saves it whole: what no panel shows survives a save.
class GroupEditorWindow : public QWidget, private EditableDocument {
    Q_OBJECT

public:
    static constexpr int Width = 900;
    static constexpr int Height = 640;

    // startFolder: where the built-in media of the previews are found.
    GroupEditorWindow(Dialogs& dialogs, const DateSource& dates, const QString& startFolder, QWidget* parent = nullptr);

    DocumentController& documentController() { return *controller_; }
    void openPath(const QString& path) { controller_->openPath(path); }
    // The document as a save writes it.
    GroupDrawDocument document() const;
    GroupRulesPanel& rulesPanel() { return *rules_; }
    GroupRulesCheck& rulesCheck() { return *check_; }
    GroupSettingsPanel& settingsPanel() { return *settings_; }
    StudentListPanel& studentPanel() { return *students_; }
    QLabel* checkSummary() const { return summary_; }
    QLabel* rulesSummary() const { return rulesSummary_; }

public slots:
    void showAbout();
    void showRules();
    // "학생 목록 불러오기": the list of any activity file replaces the shown one.
    void loadStudentsFromFile();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* createStudentGroup();
    QWidget* createRulesGroup();
    void connectEdits();

    void startNew() override;
    SectionReadResult load(const std::string& path) override;
    SaveResult save(const std::string& path) override;
    void showDocument();

    // The list or the settings changed: the rules panel and the check follow.
    void studentsChanged();
    void documentChanged();
    void showCheck(const GroupCheckWording& wording);
    void showChecking();
    void showRulesSummary();

    Dialogs& dialogs_;
    const DateSource& dates_;
    // The open document; the panels write their parts into it as they change.
    GroupDrawDocument document_;

    DocumentController* controller_ = nullptr;
    EditorToolbar* toolbar_ = nullptr;
    StudentListPanel* students_ = nullptr;
    GroupSettingsPanel* settings_ = nullptr;
    FileInfoPanel* fileInfo_ = nullptr;
    PicturePreview* preview_ = nullptr;
    GroupRulesPanel* rules_ = nullptr;
    GroupRulesCheck* check_ = nullptr;
    QLabel* rulesSummary_ = nullptr;
    QLabel* summary_ = nullptr;
};

} // namespace kelvora
