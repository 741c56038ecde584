#pragma once

#include "ui/Dialogs.h"
#include "ui/DocumentController.h"

#include "core/SeatChangeDocument.h"

#include <QWidget>

namespace kelvora {

class DateSource;
class EditorMenu;
class PageOpener;
class SeatCheckPanel;
class SeatExportSaver;
class FileInfoPanel;
class SeatLayoutWindow;
class SeatRulesPanel;
class SeatingSettingsGroup;
class StudentListPanel;

// The seat change editor's main window: the student list, the seating settings, the media
// choices and the file information of one seat change file, with new, open, save and save
// as guarded by the question whether to save. The seat layout window, which owns the seat
// grid, is created with it and lives as long.
class SeatEditorWindow : public QWidget, private EditableDocument {
    Q_OBJECT

public:
    static constexpr int Width = 797;
    static constexpr int Height = 600;

    // programFolder: where "setup_seat.vtd" and the built-in media are found.
    SeatEditorWindow(Dialogs& dialogs, const DateSource& dates, PageOpener& opener, const QString& programFolder,
                     QWidget* parent = nullptr);
    ~SeatEditorWindow() override;

    DocumentController& documentController() { return *controller_; }
    void openPath(const QString& path) { controller_->openPath(path); }
    SeatLayoutWindow& layoutWindow() { return *layout_; }
    SeatingSettingsGroup& seatingSettings() { return *settings_; }
    SeatRulesPanel& rulesPanel() { return *rules_; }
    // The document as a save writes it.
    SeatChangeDocument document() const;

public slots:
    void editSeats();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* createLeftPanel();
    void addExportMenus(EditorMenu& menu);
    void connectDocument();

    void startNew() override;
    SectionReadResult load(const std::string& path) override;
    SaveResult save(const std::string& path) override;
    void showDocument(const SeatChangeDocument& document);

    void studentsChanged();
    // The layout window's check follows the rules and the gender setting; the rules panel
    // follows the settings that share the rules' file line.
    void rulesChanged();
    void exportStudentList(bool csv);

    Dialogs& dialogs_;
    const DateSource& dates_;

    DocumentController* controller_ = nullptr;
    SeatExportSaver* exports_ = nullptr;
    SeatLayoutWindow* layout_ = nullptr;
    StudentListPanel* students_ = nullptr;
    SeatCheckPanel* checks_ = nullptr;
    SeatingSettingsGroup* settings_ = nullptr;
    SeatRulesPanel* rules_ = nullptr;
    FileInfoPanel* fileInfo_ = nullptr;
};

} // namespace kelvora
