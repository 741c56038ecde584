/*
 * Draws the run's seating on a movable panel inside a clipping viewport. setRun supplies the grid
 * and students, which the board shares by pointer and also changes: the zoom in layOut and
 * fitClassroom, students and seat genders in placeStudent. Geometry goes through layOut, colours
 * and captions through cellLook and redraw. The panel is moved by dragging, by centring or by the
 * focus timer. Without a run the drawing methods do nothing.
 */
#include "seatswap/SeatBoard.h"

#include "seatswap/RunnerTimings.h"

#include "ui/ColourValue.h"

#include <QMouseEvent>

namespace kelvora {

SeatBoard::SeatBoard(QWidget* parent) : QWidget(parent), panel_(new SeatGridView(this))
{
    setObjectName(QStringLiteral("SeatViewport"));
    panel_->setObjectName(QStringLiteral("SeatPanel"));
    setAutoFillBackground(true);
    setCursor(Qt::SizeAllCursor);
    panel_->setCursor(Qt::SizeAllCursor);
    focusTimer_.setInterval(RunnerTimings::AutoFocusMs);
    connect(&focusTimer_, &QTimer::timeout, this, &SeatBoard::focusStep);
    // Drags that begin on a seat reach the board through this signal, those on the free area
    // through the mouse events below; both end in movePanel.
    connect(panel_, &SeatGridView::dragged, this, &SeatBoard::movePanel);
}

void SeatBoard::applyScreenSettings(const SeatScreenSettings& screen)
{
    screen_ = screen;
    if (screen_.fontName.empty())
        screen_.fontName = SeatScreenSettings::DefaultFontName;
    const QColor background = ColourValue::toColor(screen_.backgroundColour);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, background);
    setPalette(colours);
    // The viewport paints the background; the panel only its seats, so no edge shows.
    panel_->setPanelColour(QColor());
}

void SeatBoard::layOut()
{
    if (!run_)
        return;
    SeatGrid& grid = run_->grid;
    const int zoom = grid.zoom;
    const int frontColumns = grid.sizeMode == SeatGrid::ThemeSizeMode ? grid.themeWidth : grid.directWidth;
    const SeatGridGeometry layout(zoom, frontColumns, teachersView_);
    const QString family = QString::fromStdString(screen_.fontName);
    // Hidden while layout, fonts and size change one after another, so that no half finished state
    // is painted.
    panel_->hide();
    panel_->setLayout(layout);
    panel_->setSeatFont(family,
                        SeatGridGeometry::seatFontSize(zoom, label_ == SeatCaptions::StudentLabel::NumberAndName));
    panel_->setFrontLabel(QString::fromStdString(screen_.frontLabelText),
                          ColourValue::toColor(screen_.frontLabelColour), family,
                          SeatGridGeometry::frontLabelFontSize(zoom));
    panel_->resize(layout.contentWidth(), layout.contentHeight());
    // Written back so that later zoom steps start from the held level: a zoom of 11 becomes 8
    // here.
    grid.zoom = SeatGridGeometry::clampZoom(zoom);
    panel_->show();
}

void SeatBoard::setTeachersView(bool on)
{
    // Only the flag changes; the seats turn with the next layOut or fitClassroom.
    teachersView_ = on;
}

void SeatBoard::centrePanel()
{
    // The label's place comes from the last layOut, so that has to run first. With a board 800
    // wide and a label 100 wide at x 150, left is 400 - 150 - 50 = 200, and the label spans 350 to
    // 450 on the board.
    const QRect label = panel_->frontLabelRect();
    const int left = width() / 2 - label.left() - label.width() / 2;
    // In teacher's view the label ends 5 pixels above the lower edge: height 600, label top 500
    // and height 30 give 65.
    const int top = teachersView_ ? height() - label.top() - label.height() - 5 : 5;
    panel_->move(left, top);
}

void SeatBoard::fitClassroom()
{
    if (!run_)
        return;
    const SeatGrid& grid = run_->grid;
    const int frontColumns = grid.sizeMode == SeatGrid::ThemeSizeMode ? grid.themeWidth : grid.directWidth;
    constexpr int Margin = 6;
    run_->grid.zoom = SeatGridGeometry::fittingZoom(grid, frontColumns, teachersView_, width() - 2 * Margin,
                                                    height() - 2 * Margin);
    layOut();
    // grid refers to the run's own grid, so this reads the zoom that layOut has just written back.
    const auto box = SeatGridGeometry(grid.zoom, frontColumns, teachersView_).classroomBox(grid);
    panel_->move(width() / 2 - (box.left + box.width / 2), height() / 2 - (box.top + box.height / 2));
}

SeatGridView::Cell SeatBoard::cellLook(int cell) const
{
    const auto i = static_cast<std::size_t>(cell);
    const SeatGrid& grid = run_->grid;
    // An inactive cell keeps the background colour and so blends into the viewport. For active
    // cells a fixed seat comes before the gender colours, unless fixed seats are hidden; then it
    // looks like its neighbours.
    int colour = screen_.backgroundColour;
    if (grid.active[i] != 0) {
        if (grid.fixed[i] != 0 && !screen_.hideFixedSeats)
            colour = screen_.fixedSeatColour;
        else if (grid.gender[i] == SeatGrid::BoySeat)
            colour = screen_.boySeatColour;
        else if (grid.gender[i] == SeatGrid::GirlSeat)
            colour = screen_.girlSeatColour;
    }
    SeatGridView::Cell look;
    look.background = ColourValue::toColor(colour);
    look.textColour = ColourValue::toColor(screen_.seatTextColour);
    // setCell takes the whole look, visibility included, so the present state is carried over; a
    // redraw must not change which seats are shown.
    look.visible = panel_->cell(cell).visible;
    return look;
}

void SeatBoard::redraw(SeatCaptions::Mode mode)
{
    if (!run_)
        return;
    // Remembered for redrawSeats, which has no mode of its own and must match the rest of the
    // board.
    lastMode_ = mode;
    const auto captions = SeatCaptions::runnerCaptions(mode, run_->grid, run_->students, label_);
    for (int i = 0; i < SeatGrid::CellCount; ++i) {
        SeatGridView::Cell look = cellLook(i);
        const auto& caption = captions[static_cast<std::size_t>(i)];
        look.text = QString::fromStdString(caption.text);
        look.bold = caption.bold;
        panel_->setCell(i, look);
    }
    panel_->clearMarks();
}

void SeatBoard::redrawSeats(std::initializer_list<int> cells)
{
    if (!run_)
        return;
    // Counted over the whole grid even for two cells, because a seat's number depends on the other
    // active cells.
    const SeatGrid::Cells numbers = SeatCaptions::seatNumbers(run_->grid.active);
    for (const int cell : cells) {
        if (cell < 0 || cell >= SeatGrid::CellCount)
            continue;
        SeatGridView::Cell look = cellLook(cell);
        const auto caption = SeatCaptions::runnerCaption(lastMode_, run_->grid, run_->students, label_, cell,
                                                         numbers[static_cast<std::size_t>(cell)]);
        look.text = QString::fromStdString(caption.text);
        look.bold = caption.bold;
        panel_->setCell(cell, look);
        panel_->setMarked(cell, false);
    }
}

void SeatBoard::highlight(int cell)
{
    panel_->setMarked(cell, true);
}

void SeatBoard::revealSeat(int cell, int row)
{
    if (!run_ || cell < 0 || cell >= SeatGrid::CellCount)
        return;
    placeStudent(cell, row);
    redraw(SeatCaptions::Mode::Reveal);
}

void SeatBoard::placeStudent(int cell, int row)
{
    if (!run_ || cell < 0 || cell >= SeatGrid::CellCount)
        return;
    const auto i = static_cast<std::size_t>(cell);
    run_->grid.student[i] = row;
    // Any other gender text leaves the seat's gender as it was.
    const std::string& gender = run_->gender(row);
    if (gender == StudentList::Boy)
        run_->grid.gender[i] = SeatGrid::BoySeat;
    else if (gender == StudentList::Girl)
        run_->grid.gender[i] = SeatGrid::GirlSeat;
}

void SeatBoard::hideAllSeats()
{
    panel_->setAllCellsVisible(false);
}

void SeatBoard::showSeat(int cell)
{
    panel_->setCellVisible(cell, true);
}

bool SeatBoard::seatShown(int cell) const
{
    return panel_->cell(cell).visible;
}

void SeatBoard::showActiveSeats()
{
    // Without a run every cell is hidden.
    for (int i = 0; i < SeatGrid::CellCount; ++i)
        panel_->setCellVisible(i, run_ && run_->grid.active[static_cast<std::size_t>(i)] != 0);
}

void SeatBoard::setAutoFocusEnabled(bool on)
{
    autoFocus_ = on;
    // Switching off also ends a glide under way; switching on starts none until the next
    // autoFocus.
    if (!on)
        focusTimer_.stop();
}

void SeatBoard::autoFocus(int cell)
{
    if (!autoFocus_ || cell < 0 || cell >= SeatGrid::CellCount)
        return;
    focusTimer_.stop();
    const QRect seat = panel_->cellRect(cell);
    // The panel position that brings the seat's upper left corner to the middle: a board 800 wide
    // and a seat at x 300 give x 100.
    focusTarget_ = QPoint(width() / 2 - seat.left(), height() / 2 - seat.top());
    focusTimer_.start();
}

void SeatBoard::focusStep()
{
    const QPoint now = panel_->pos();
    // Half the remaining way per tick makes the glide slow down: from 100 pixels away, 50, 25 and
    // then 13 remain. The timer is not stopped here; stopAutoFocus or setAutoFocusEnabled(false)
    // does that.
    panel_->move(now.x() + (focusTarget_.x() - now.x()) / 2, now.y() + (focusTarget_.y() - now.y()) / 2);
}

int SeatBoard::seatNumber(int cell) const
{
    // 0 stands for no seat, since there is no run or the cell lies outside the grid.
    if (!run_ || cell < 0 || cell >= SeatGrid::CellCount)
        return 0;
    return SeatCaptions::seatNumbers(run_->grid.active)[static_cast<std::size_t>(cell)];
}

void SeatBoard::movePanel(const QPoint& delta)
{
    panel_->move(panel_->pos() + delta);
}

void SeatBoard::mousePressEvent(QMouseEvent* event)
{
    lastPoint_ = event->position().toPoint();
    dragging_ = true;
}

void SeatBoard::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_)
        return;
    const QPoint point = event->position().toPoint();
    movePanel(point - lastPoint_);
    // Each move is measured from the previous event. The points are relative to the board, which
    // stays put while the panel moves.
    lastPoint_ = point;
}

void SeatBoard::mouseReleaseEvent(QMouseEvent*)
{
    dragging_ = false;
}

} // namespace kelvora
