#pragma once

#include "seatswap_edit/engine/SeatLabels.h"

#include "ui/Dialogs.h"

#include "core/SeatGrid.h"
#include "core/SeatScreenSettings.h"
#include "core/SeatingRuleList.h"
#include "core/StudentList.h"

#include <QTimer>
#include <QWidget>

class QPrinter;

namespace kelvora {

class PageOpener;
class SeatArea;
class SeatExportSaver;
class SeatLayoutSidePanel;
class SeatLayoutSizing;
class SeatLayoutToolbar;
class SeatPrintMode;
class SeatRulesCheckBar;
class SeatSettingsPanel;
class SeatThemePanel;
class SeatToolsPanel;

// "자리 편집하기": the seat grid of the open document, drawn as 288 seats before the front
// label. A click on a seat does what the chosen edit mode says; students are placed from
// the copy of the student list; themes, tools, print mode, screen settings and exports
// act on the grid. A periodic check keeps the grid consistent with the list and reports
// whether every student has a seat.
class SeatLayoutWindow : public QWidget {
    Q_OBJECT

public:
    enum class EditMode { Active = 0, Gender = 1, PlaceStudent = 2, MoveStudent = 3, FixSeat = 4 };

    static constexpr int Width = 1010;
    static constexpr int Height = 750;
    static constexpr int CheckMs = 300;
    static constexpr int BlinkMs = 200;

    // programFolder: where "setup_seat.vtd" is read and written.
    SeatLayoutWindow(Dialogs& dialogs, PageOpener& opener, const QString& programFolder, QWidget* parent = nullptr);
    ~SeatLayoutWindow() override;

    const SeatGrid& grid() const { return grid_; }
    const StudentList& students() const { return students_; }
    // A new document's grid: direct size mode with the shown size applied, no theme. The
    // zoom, the view, the label mode and the screen settings stay.
    void startNewGrid();
    // A grid as a file held it: nothing is applied to it; the theme description and the
    // theme choice follow its settings.
    void showGrid(const SeatGrid& grid);
    void setStudents(const StudentList& students);
    // Keep every seat with its student when the list changes.
    void studentDeleted(int row);
    void studentMoved(int from, int to);
    // The document's seating rules, which the periodic check holds the layout against.
    void setSeatingRules(const SeatingRuleList& rules, bool noGender);
    SeatRulesCheckBar& rulesCheck() const { return *rulesCheck_; }

    EditMode editMode() const { return mode_; }
    void setEditMode(EditMode mode);
    int selectedSeat() const { return selected_; }
    bool teachersView() const { return teachersView_; }
    const SeatScreenSettings& screenSettings() const { return screen_; }
    SeatLayoutSidePanel& sidePanel() const { return *side_; }
    SeatArea& seatArea() const { return *area_; }
    SeatThemePanel& themePanel() const { return *themePanel_; }
    SeatSettingsPanel& settingsPanel() const { return *settingsPanel_; }
    QString printTitle() const;
    bool inPrintMode() const;
    // Shows the printer dialog for `printer` and prints on OK; false when it was cancelled.
    bool printTo(QPrinter& printer);

public slots:
    // A click on a seat cell, mapped through the view.
    void clickCell(int cell);
    void placeStudent(int position);
    void placeInListOrder();
    void zoomIn();
    void zoomOut();
    // "맞춤": the largest zoom that shows the whole class, centred in the seat area.
    void fitZoom();
    void setTeachersView(bool teachersView);
    void exportText();
    void exportCsv();
    void saveSeatPlan();
    void openSeatPlan();
    void enterPrintMode();
    void leavePrintMode();

signals:
    // The grid changed in a way a save writes.
    void edited();
    // The periodic check: whether the placed students match the list.
    void placementChecked(bool everyonePlaced);
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void createPanels(const QString& programFolder);
    void connectToolbar();
    void connectSidePanel();
    void changed();
    void redraw();
    void layOut();
    void check();
    void blink();
    void refreshStudentCopy();
    void dropInactiveChoice();
    void chooseEditMode(int mode);
    void runTool(int tool);
    void fixSelected(bool fixed);
    void readScreenSettings();
    void writeScreenSettings();
    bool askYesNo(const QString& question);
    void showMessage(const QString& text, Dialogs::Icon icon = Dialogs::Icon::Warning);

    Dialogs& dialogs_;
    QString settingsPath_;
    SeatGrid grid_;
    StudentList students_;
    SeatScreenSettings screen_;
    EditMode mode_ = EditMode::Active;
    int selected_ = -1;
    int marked_ = -1;
    int blinkPhase_ = 0;
    bool teachersView_ = false;

    QTimer checkTimer_;
    QTimer blinkTimer_;
    SeatExportSaver* exports_ = nullptr;
    SeatLayoutToolbar* toolbar_ = nullptr;
    SeatArea* area_ = nullptr;
    SeatLayoutSidePanel* side_ = nullptr;
    SeatPrintMode* print_ = nullptr;
    SeatRulesCheckBar* rulesCheck_ = nullptr;
    SeatLayoutSizing* sizing_ = nullptr;
    SeatThemePanel* themePanel_ = nullptr;
    SeatToolsPanel* toolsPanel_ = nullptr;
    SeatSettingsPanel* settingsPanel_ = nullptr;
};

} // namespace kelvora
