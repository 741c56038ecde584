/*
 * Runs the seat layout editor around one seat grid and a copy of the student list. Clicks in the
 * seat area, the toolbar and the side panel change the grid, mostly through the SeatLayoutEdits
 * rules, after which layOut() sets sizes and fonts, redraw() refills the cells and edited() tells
 * the owner. One timer checks the placement again and again, and a second one blinks the chosen
 * seat in the modes that need one. Calls by which the owner loads a grid or follows a change in
 * the student list redraw without edited(), since the change came from outside.
 */
#include "seatswap_edit/SeatLayoutWindow.h"

#include "seatswap_edit/SeatArea.h"
#include "seatswap_edit/SeatCellStyle.h"
#include "seatswap_edit/SeatEditorTexts.h"
#include "seatswap_edit/SeatExportSaver.h"
#include "seatswap_edit/SeatLayoutSidePanel.h"
#include "seatswap_edit/SeatLayoutSizing.h"
#include "seatswap_edit/SeatLayoutToolbar.h"
#include "seatswap_edit/SeatPlanDialogs.h"
#include "seatswap_edit/SeatPrintBar.h"
#include "seatswap_edit/SeatPrintMode.h"
#include "seatswap_edit/SeatRulesCheckBar.h"
#include "seatswap_edit/SeatSizeGroup.h"
#include "seatswap_edit/SeatStudentPicker.h"
#include "seatswap_edit/SeatThemePanel.h"
#include "seatswap_edit/SeatToolsPanel.h"
#include "seatswap_edit/engine/SeatCounts.h"
#include "seatswap_edit/engine/SeatEditorExports.h"
#include "seatswap_edit/engine/SeatLayoutEdits.h"
#include "seatswap_edit/engine/SeatScreenFields.h"
#include "seatswap_edit/engine/SeatThemes.h"

#include "core/SeatGridGeometry.h"
#include "ui/ColourValue.h"
#include "ui/GuiTools.h"
#include "ui/SeatGridView.h"
#include "ui/SeatSettingsPanel.h"
#include "ui/SettingsLocation.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvora {
namespace rules = SeatLayoutEdits;
namespace {

// The theme, tools and settings panels lie over the window outside its layout, all at this place:
// 16 pixels from the left and 16 below the 33-pixel toolbar.
constexpr QPoint FloatingPanelPlace {16, 49};

} // namespace

// The order matters: the connections need the panels, reading the settings fills the settings
// panel, and layOut() and redraw() use both panels and settings. Qt::Window makes this a window of
// its own even with a parent, which still destroys it.
SeatLayoutWindow::SeatLayoutWindow(Dialogs& dialogs, PageOpener& opener, const QString& programFolder, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , dialogs_(dialogs)
    , settingsPath_(SettingsLocation::filePath(programFolder, SeatScreenSettings::FileName))
    , grid_(SeatGrid::newDocument())
{
    setWindowTitle(gui::fromUtf8(seatEditorTexts::Caption));
    resize(Width, Height);
    exports_ = new SeatExportSaver(dialogs, opener, this);
    createPanels(programFolder);
    connectToolbar();
    connectSidePanel();
    readScreenSettings();

    // Runs for the window's whole life, hidden or not, so placementChecked() keeps coming while
    // the editor is closed.
    checkTimer_.setInterval(CheckMs);
    connect(&checkTimer_, &QTimer::timeout, this, &SeatLayoutWindow::check);
    checkTimer_.start();
    blinkTimer_.setInterval(BlinkMs);
    connect(&blinkTimer_, &QTimer::timeout, this, &SeatLayoutWindow::blink);
    layOut();
    redraw();
}

SeatLayoutWindow::~SeatLayoutWindow()
{
    // A size typed but not yet confirmed is taken when its box loses the focus, which the
    // children's destruction causes after the grid is gone: nothing may apply it then.
    delete sizing_;
}

void SeatLayoutWindow::createPanels(const QString&)
{
    toolbar_ = new SeatLayoutToolbar(this);
    print_ = new SeatPrintMode(dialogs_, this);
    area_ = new SeatArea(this);
    side_ = new SeatLayoutSidePanel(this);
    print_->setNormalControls({toolbar_, side_});

    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    body->addWidget(area_, 1);
    body->addWidget(side_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar_);
    layout->addWidget(print_->titleBar());
    layout->addLayout(body, 1);
    rulesCheck_ = new SeatRulesCheckBar(this);
    layout->addWidget(rulesCheck_);
    layout->addWidget(print_->printBar());

    themePanel_ = new SeatThemePanel(this);
    themePanel_->move(FloatingPanelPlace);
    themePanel_->hide();
    toolsPanel_ = new SeatToolsPanel(this);
    toolsPanel_->move(FloatingPanelPlace);
    toolsPanel_->hide();
    settingsPanel_ = new SeatSettingsPanel(SeatSettingsPanel::Mode::Editor, dialogs_, this);
    settingsPanel_->setObjectName(QStringLiteral("screenSettingsPanel"));
    settingsPanel_->move(FloatingPanelPlace);
    settingsPanel_->hide();
}

void SeatLayoutWindow::connectToolbar()
{
    const auto on = [this](SeatLayoutToolbar::Action action, auto slot) {
        connect(toolbar_->button(action), &QPushButton::clicked, this, slot);
    };
    on(SeatLayoutToolbar::ZoomIn, &SeatLayoutWindow::zoomIn);
    on(SeatLayoutToolbar::ZoomOut, &SeatLayoutWindow::zoomOut);
    on(SeatLayoutToolbar::FitZoom, &SeatLayoutWindow::fitZoom);
    on(SeatLayoutToolbar::Tools, [this] {
        toolsPanel_->show();
        toolsPanel_->raise();
    });
    on(SeatLayoutToolbar::OpenPlan, &SeatLayoutWindow::openSeatPlan);
    on(SeatLayoutToolbar::SavePlan, &SeatLayoutWindow::saveSeatPlan);
    on(SeatLayoutToolbar::ExportText, &SeatLayoutWindow::exportText);
    on(SeatLayoutToolbar::ExportCsv, &SeatLayoutWindow::exportCsv);
    on(SeatLayoutToolbar::Print, &SeatLayoutWindow::enterPrintMode);
    on(SeatLayoutToolbar::StudentsView, [this] { setTeachersView(false); });
    on(SeatLayoutToolbar::TeachersView, [this] { setTeachersView(true); });
    on(SeatLayoutToolbar::ScreenSettings, [this] {
        // Loaded on every opening, so changes left unaccepted last time are gone.
        settingsPanel_->load(screen_);
        settingsPanel_->show();
        settingsPanel_->raise();
    });
    connect(toolbar_, &SeatLayoutToolbar::fontSizeChanged, this, &SeatLayoutWindow::layOut);
    connect(settingsPanel_, &SeatSettingsPanel::accepted, this, &SeatLayoutWindow::writeScreenSettings);
    connect(toolsPanel_, &SeatToolsPanel::toolChosen, this, &SeatLayoutWindow::runTool);

    connect(print_->printBar()->zoomIn(), &QPushButton::clicked, this, &SeatLayoutWindow::zoomIn);
    connect(print_->printBar()->zoomOut(), &QPushButton::clicked, this, &SeatLayoutWindow::zoomOut);
    connect(print_, &SeatPrintMode::paletteChanged, this, &SeatLayoutWindow::redraw);
}

void SeatLayoutWindow::connectSidePanel()
{
    connect(&area_->view(), &SeatGridView::cellClicked, this, &SeatLayoutWindow::clickCell);
    connect(side_, &SeatLayoutSidePanel::editModeChosen, this, &SeatLayoutWindow::chooseEditMode);
    connect(side_, &SeatLayoutSidePanel::labelModeChosen, this, [this] {
        layOut();
        redraw();
    });
    connect(side_, &SeatLayoutSidePanel::fixRequested, this, &SeatLayoutWindow::fixSelected);
    connect(side_, &SeatLayoutSidePanel::closeRequested, this, &QWidget::hide);
    // Works on this window's grid_ and students_ by reference, so it has to be gone before them;
    // the destructor sees to that.
    sizing_ = new SeatLayoutSizing(dialogs_, grid_, students_, side_->sizeGroup(), *themePanel_, this);
    sizing_->setLockedWhileChoosing({area_, side_});
    connect(side_->themeButton(), &QPushButton::clicked, this, [this] { sizing_->openThemePanel(true); });
    connect(sizing_, &SeatLayoutSizing::gridChanged, this, [this] {
        // The chosen seats come first, since changed() draws marked_ again and a seat gone with
        // the old size must not be marked.
        dropInactiveChoice();
        layOut();
        refreshStudentCopy();
        changed();
    });

    SeatStudentPicker& picker = side_->picker();
    connect(&picker, &SeatStudentPicker::studentChosen, this, &SeatLayoutWindow::placeStudent);
    connect(&picker, &SeatStudentPicker::autoPlaceRequested, this, &SeatLayoutWindow::placeInListOrder);
    connect(&picker, &SeatStudentPicker::filterChanged, this, &SeatLayoutWindow::refreshStudentCopy);
}

void SeatLayoutWindow::startNewGrid()
{
    const SeatSizeGroup& size = side_->sizeGroup();
    // Width and height come from the boxes and the zoom from the old grid, so a new document keeps
    // the size the teacher had set, while the theme starts afresh.
    grid_ = SeatGrid::newDocument(size.directWidth(), size.directHeight(), grid_.zoom);
    side_->sizeGroup().showValues(SeatGrid::DirectSizeMode, size.directWidth(), size.directHeight(), false,
                                  gui::fromUtf8(SeatThemes::NoDescription));
    setEditMode(EditMode::Active);
    layOut();
    redraw();
}

void SeatLayoutWindow::showGrid(const SeatGrid& grid)
{
    grid_ = grid;
    SeatSizeGroup& size = side_->sizeGroup();
    // The clamps are for the boxes alone; grid_ keeps the numbers it was given. The old
    // description is passed back in and stays if showDescription() finds no theme.
    size.showValues(grid_.sizeMode, std::clamp(grid_.directWidth, 1, SeatGrid::Columns),
                    std::clamp(grid_.directHeight, 1, SeatGrid::Rows), grid_.themeFlag != 0,
                    size.description()->text());
    sizing_->showDescription();
    // Cell numbers chosen in the old grid mean nothing in the new one: this clears the move mark
    // and stops the blinking.
    setEditMode(EditMode::Active);
    layOut();
    redraw();
}

void SeatLayoutWindow::setStudents(const StudentList& students)
{
    students_ = students;
    // A hidden picker is left alone; it gets its copy when the place mode is chosen or the window
    // is shown.
    if (side_->picker().isVisible())
        refreshStudentCopy();
    redraw();
}

// Seats hold positions in the student list, counted from 1 with 0 for an empty seat, so a deletion
// or a move in the list has to be carried over to the grid, or seats would point at other
// students.
void SeatLayoutWindow::studentDeleted(int row)
{
    rules::studentDeleted(grid_, row);
    redraw();
}

void SeatLayoutWindow::studentMoved(int from, int to)
{
    rules::studentMoved(grid_, from, to);
    redraw();
}

void SeatLayoutWindow::changed()
{
    redraw();
    emit edited();
}

// Fills every cell anew from the grid. clearMarks() also takes away the blink mark, and just
// marked_ is put back, which is what blink() uses for its unmarked phase.
void SeatLayoutWindow::redraw()
{
    const auto palette = print_->blackAndWhite() ? SeatCellStyle::Palette::Print : SeatCellStyle::Palette::Screen;
    SeatGridView& view = area_->view();
    area_->setBackground(SeatCellStyle::background(screen_, palette));
    print_->titleBar()->setPalette(area_->palette());
    SeatGridView::Cells previous;
    for (int cell = 0; cell < SeatGrid::CellCount; ++cell)
        previous[static_cast<std::size_t>(cell)] = view.cell(cell);
    const auto texts = SeatLabels::texts(grid_, students_, side_->labelMode());
    view.setCells(SeatCellStyle::cells(grid_, texts, screen_, palette, previous));
    view.clearMarks();
    if (marked_ >= 0)
        view.setMarked(marked_, true);
    view.setFrontLabel(QString::fromStdString(screen_.frontLabelText), ColourValue::toColor(screen_.frontLabelColour),
                       SeatCellStyle::fontFamily(screen_), SeatGridGeometry::frontLabelFontSize(grid_.zoom));
}

// Applies what depends on zoom, front width, view and font. Callers may step the zoom past its
// limits, as it is clamped first: one above MaxZoom comes back as MaxZoom, and the zoom-in buttons
// are disabled.
void SeatLayoutWindow::layOut()
{
    grid_.zoom = SeatGridGeometry::clampZoom(grid_.zoom);
    const int zoom = grid_.zoom;
    const int front = grid_.sizeMode == SeatGrid::ThemeSizeMode ? grid_.themeWidth : grid_.directWidth;
    SeatGridView& view = area_->view();
    view.setLayout(SeatGridGeometry(zoom, std::clamp(front, 0, SeatGrid::Columns), teachersView_));
    const bool numberAndName = side_->labelMode() == SeatLabels::Mode::NumberAndName;
    const int custom = toolbar_->customFontSize();
    view.setSeatFont(SeatCellStyle::fontFamily(screen_),
                     custom > 0 ? custom : SeatGridGeometry::seatFontSize(zoom, numberAndName));
    view.setFrontLabel(QString::fromStdString(screen_.frontLabelText), ColourValue::toColor(screen_.frontLabelColour),
                       SeatCellStyle::fontFamily(screen_), SeatGridGeometry::frontLabelFontSize(zoom));
    for (QPushButton* in : {toolbar_->button(SeatLayoutToolbar::ZoomIn), print_->printBar()->zoomIn()})
        in->setEnabled(zoom < SeatGridGeometry::MaxZoom);
    for (QPushButton* out : {toolbar_->button(SeatLayoutToolbar::ZoomOut), print_->printBar()->zoomOut()})
        out->setEnabled(zoom > SeatGridGeometry::MinZoom);
}

// Called by the timer. Takes students out of seats that are not valid for them and redraws just
// when that happened, then refreshes the counters and the rule check.
void SeatLayoutWindow::check()
{
    if (rules::emptyInvalidSeats(grid_, students_.studentCount()))
        redraw();
    const SeatCounts counts = SeatCounts::of(grid_, students_);
    side_->showCounts(counts);
    if (inPrintMode())
        rulesCheck_->hide();
    else
        rulesCheck_->check(grid_, students_);
    // Sent at each tick, not just on a change, so a receiver must put up with repeats.
    emit placementChecked(counts.everyonePlaced());
}

void SeatLayoutWindow::setSeatingRules(const SeatingRuleList& rules, bool noGender)
{
    rulesCheck_->setRules(rules, noGender);
    rulesCheck_->check(grid_, students_);
}

// Alternates between marking the chosen seat and redrawing without the mark, so a full blink lasts
// two ticks.
void SeatLayoutWindow::blink()
{
    if (selected_ < 0)
        return;
    if (blinkPhase_ == 0) {
        area_->view().setMarked(selected_, true);
        blinkPhase_ = 1;
    } else {
        redraw();
        blinkPhase_ = 0;
    }
}

void SeatLayoutWindow::clickCell(int cell)
{
    if (inPrintMode() || cell < 0 || cell >= SeatGrid::CellCount)
        return;
    switch (mode_) {
    case EditMode::Active:
        if (rules::toggleActive(grid_, cell))
            emit edited();
        break;
    case EditMode::Gender:
        if (rules::toggleGender(grid_, cell))
            emit edited();
        break;
    case EditMode::PlaceStudent:
        // Choosing a seat changes nothing in the grid, so there is no edited() here or in the fix
        // mode; the student comes through placeStudent().
        if (grid_.active[cell])
            selected_ = cell;
        break;
    case EditMode::MoveStudent:
        if (!grid_.active[cell])
            break;
        // The first click marks a seat, the second swaps it with the marked one: clicks on 12 and
        // 30 exchange these two and leave marked_ at -1 for the next pair.
        if (marked_ < 0) {
            marked_ = cell;
        } else {
            rules::swapCells(grid_, marked_, cell);
            marked_ = -1;
            emit edited();
        }
        break;
    case EditMode::FixSeat:
        if (grid_.active[cell] && grid_.student[cell] != 0)
            selected_ = cell;
        break;
    }
    redraw();
}

// showEditMode() moves the radio button without a signal, so the mode's work is done by calling
// chooseEditMode() directly.
void SeatLayoutWindow::setEditMode(EditMode mode)
{
    side_->showEditMode(static_cast<int>(mode));
    chooseEditMode(static_cast<int>(mode));
}

// Drops the move mark and the blinking of the last mode, then sets up the new one. Placing and
// fixing need a chosen seat from the start; without one the message is shown and the mode goes
// back to Active. That inner call cannot recurse further, as Active needs no seat.
void SeatLayoutWindow::chooseEditMode(int mode)
{
    mode_ = static_cast<EditMode>(mode);
    marked_ = -1;
    blinkTimer_.stop();
    blinkPhase_ = 0;
    const bool placing = mode_ == EditMode::PlaceStudent;
    const bool fixing = mode_ == EditMode::FixSeat;
    side_->showModePanels(placing, fixing);
    if (mode_ == EditMode::MoveStudent)
        selected_ = -1;
    if (placing || fixing) {
        selected_ = rules::firstActiveCell(grid_, fixing);
        if (selected_ < 0) {
            showMessage(placing ? QStringLiteral("활성화된 자리가 하나도 없어요!")
                                : QStringLiteral("학생이 지정된 자리가 하나도 없어요!"));
            setEditMode(EditMode::Active);
            return;
        }
        blinkTimer_.start();
        if (placing)
            refreshStudentCopy();
    }
    redraw();
}

void SeatLayoutWindow::dropInactiveChoice()
{
    // A seat chosen for placing, fixing or moving that is no longer a seat is chosen no more:
    // a student placed there would only be taken away again by the check.
    if (selected_ >= 0 && !grid_.active[selected_])
        selected_ = -1;
    if (marked_ >= 0 && !grid_.active[marked_])
        marked_ = -1;
}

void SeatLayoutWindow::refreshStudentCopy()
{
    side_->picker().showStudents(students_, grid_);
}

void SeatLayoutWindow::placeStudent(int position)
{
    if (mode_ != EditMode::PlaceStudent || selected_ < 0 || position < 1)
        return;
    if (rules::cellOfStudent(grid_, position) != rules::NoCell &&
        !askYesNo(QStringLiteral(
            "해당 학생은 이미 배치되어 있습니다.\n학생이 해당 자리로 이동됩니다.\n계속 하시겠습니까?"))) {
        redraw();
        return;
    }
    rules::placeStudent(grid_, students_, selected_, position);
    // The choice moves on to the next empty seat, so students can be placed one after another
    // without clicking seats in between.
    selected_ = rules::nextEmptySeat(grid_, selected_);
    refreshStudentCopy();
    changed();
}

void SeatLayoutWindow::placeInListOrder()
{
    const int left = rules::placeInListOrder(grid_, students_);
    refreshStudentCopy();
    changed();
    if (left > 0)
        showMessage(QStringLiteral("활성화된 자리가 부족하여\n일부 학생은 자리에 배치되지 않았습니다."));
}

void SeatLayoutWindow::runTool(int tool)
{
    if (!askYesNo(SeatToolsPanel::question(static_cast<SeatToolsPanel::Tool>(tool))))
        return;
    switch (tool) {
    case SeatToolsPanel::DeactivateEmpty:
        rules::deactivateEmptySeats(grid_);
        break;
    case SeatToolsPanel::ActivateAll:
        rules::activateAllShown(grid_);
        break;
    // The fix tools end here: FixAll sets the mark and any other number clears it, so a new tool
    // needs a case of its own.
    default:
        rules::setFixedOnSeated(grid_, tool == SeatToolsPanel::FixAll);
        break;
    }
    // A tool can switch off the chosen seat, so no mode that holds one goes on.
    setEditMode(EditMode::Active);
    changed();
    showMessage(QStringLiteral("작업 완료~~!"), Dialogs::Icon::Information);
}

void SeatLayoutWindow::fixSelected(bool fixed)
{
    if (rules::setFixed(grid_, selected_, fixed))
        changed();
}

// No limit is checked here, as layOut() clamps the zoom. The zoom is part of the grid, hence
// edited().
void SeatLayoutWindow::zoomIn()
{
    ++grid_.zoom;
    layOut();
    emit edited();
}

void SeatLayoutWindow::zoomOut()
{
    --grid_.zoom;
    layOut();
    emit edited();
}

void SeatLayoutWindow::fitZoom()
{
    const int front = std::clamp(grid_.sizeMode == SeatGrid::ThemeSizeMode ? grid_.themeWidth : grid_.directWidth, 0,
                                 SeatGrid::Columns);
    constexpr int Margin = 10;
    grid_.zoom = SeatGridGeometry::fittingZoom(grid_, front, teachersView_, area_->width() - 2 * Margin,
                                               area_->height() - 2 * Margin);
    layOut();
    // The class stands in the middle of the seat area.
    const auto box = SeatGridGeometry(grid_.zoom, front, teachersView_).classroomBox(grid_);
    // The box is measured within the panel, so half the area less the box's centre gives the
    // panel's place: an area 800 wide with a box 400 wide starting at 50 gives 400 - 250 = 150.
    area_->movePanelTo(
        {area_->width() / 2 - (box.left + box.width / 2), area_->height() / 2 - (box.top + box.height / 2)});
    emit edited();
}

void SeatLayoutWindow::setTeachersView(bool teachersView)
{
    teachersView_ = teachersView;
    layOut();
    redraw();
    if (!teachersView) {
        area_->movePanelTo({0, 5});
        return;
    }
    // Read after layOut(), which places the front label. The panel is shifted so that the label's
    // left edge comes to 200 and its bottom to 105 less than the window height: at a height of 700
    // that is 595.
    const QRect front = area_->view().frontLabelRect();
    area_->movePanelTo({200 - front.left(), height() - front.top() - front.height() - 105});
}

void SeatLayoutWindow::exportText()
{
    exports_->save(SeatExportSaver::Format::Text, [this] { return SeatEditorExports::seatingText(grid_, students_); });
}

void SeatLayoutWindow::exportCsv()
{
    exports_->save(SeatExportSaver::Format::Csv, [this] {
        // The CSV holds the labels as the label mode shows them now, while the text export is made
        // from the grid and the students.
        return SeatEditorExports::seatingCsv(SeatLabels::texts(grid_, students_, side_->labelMode()));
    });
}

void SeatLayoutWindow::saveSeatPlan()
{
    SeatPlanDialogs(dialogs_, this).save(grid_);
}

void SeatLayoutWindow::openSeatPlan()
{
    // An empty result changes nothing. showGrid() is silent, so the edit is announced here.
    if (const auto read = SeatPlanDialogs(dialogs_, this).open(grid_)) {
        showGrid(*read);
        emit edited();
    }
}

bool SeatLayoutWindow::inPrintMode() const
{
    return print_->isActive();
}

QString SeatLayoutWindow::printTitle() const
{
    return print_->title();
}

void SeatLayoutWindow::enterPrintMode()
{
    // Ends blinking and marks first, so none gets onto the paper; clicks on cells are ignored
    // until the mode is left.
    setEditMode(EditMode::Active);
    print_->enter();
}

void SeatLayoutWindow::leavePrintMode()
{
    print_->leave();
}

bool SeatLayoutWindow::printTo(QPrinter& printer)
{
    return print_->printTo(printer);
}

void SeatLayoutWindow::readScreenSettings()
{
    screen_ = SeatScreenSettings::load(gui::localPath(settingsPath_));
    settingsPanel_->load(screen_);
}

void SeatLayoutWindow::writeScreenSettings()
{
    // The runner may have written its own fields since this window read the file: only the
    // fields edited here replace what the file holds now.
    const SeatScreenSettings stored = SeatScreenFields::withEditorFields(
        SeatScreenSettings::load(gui::localPath(settingsPath_)), settingsPanel_->settings());
    stored.save(gui::localPath(settingsPath_));
    screen_ = stored;
    layOut();
    redraw();
}

bool SeatLayoutWindow::askYesNo(const QString& question)
{
    return dialogs_.message(this, gui::fromUtf8(seatEditorTexts::Caption), question, Dialogs::Icon::Question,
                            Dialogs::Buttons::YesNo) == Dialogs::Answer::Yes;
}

void SeatLayoutWindow::showMessage(const QString& message, Dialogs::Icon icon)
{
    dialogs_.message(this, gui::fromUtf8(seatEditorTexts::Caption), message, icon);
}

// Catches up with the student list, as setStudents() leaves the picker alone while the window is
// hidden.
void SeatLayoutWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the copy is taken here: "지정 안된 학생만 보기" keeps its state until the
    // teacher places students.
    side_->picker().showAllStudents(students_);
    layOut();
    redraw();
}

void SeatLayoutWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A spontaneous hide comes from the window system, such as minimising, and does not end the
    // editing.
    if (!event->spontaneous())
        emit closed();
}

} // namespace kelvora
