#pragma once

#include "seatswap/SeatRun.h"

#include "core/SeatCaptions.h"
#include "core/SeatScreenSettings.h"
#include "ui/SeatGridView.h"

#include <QTimer>
#include <QWidget>

namespace kelvora {

// The presentation's viewport: a clipping area holding the seat panel, which the teacher
// drags, zooms and turns, and which glides to a revealed seat when auto focus is on.
// Everything the reveal styles show on the seats goes through here.
class SeatBoard : public QWidget {
    Q_OBJECT

public:
    explicit SeatBoard(QWidget* parent = nullptr);

    void setRun(SeatRun* run) { run_ = run; }
    void applyScreenSettings(const SeatScreenSettings& screen);
    void setStudentLabel(SeatCaptions::StudentLabel label) { label_ = label; }
    SeatCaptions::StudentLabel studentLabel() const { return label_; }

    // Lays the seat panel out for the run's zoom level, held to -2..8 afterwards.
    void layOut();
    void setTeachersView(bool on);
    bool teachersView() const { return teachersView_; }
    // The seat panel centred on the front label, at the top (the bottom in teacher's view).
    void centrePanel();
    // "맞춤": the largest zoom at which every active seat and the front label fit the board,
    // the class centred on it. The run's zoom becomes that level.
    void fitClassroom();

    // Colours first, then the captions of the mode, for all 288 cells; highlights go.
    void redraw(SeatCaptions::Mode mode);
    // The same for a few cells only, as a shuffle tick changes them; their marks go too.
    void redrawSeats(std::initializer_list<int> cells);
    void highlight(int cell);
    // The student of the row takes the cell, and the cell the student's seat gender; a cell
    // outside the grid (a student without a new seat) changes nothing.
    void placeStudent(int cell, int row);
    // placeStudent, then a redraw in mode 4.
    void revealSeat(int cell, int row);

    void hideAllSeats();
    void showSeat(int cell);
    bool seatShown(int cell) const;
    // After the intro: a seat is visible exactly when its cell is active.
    void showActiveSeats();

    void setAutoFocusEnabled(bool on);
    bool autoFocusEnabled() const { return autoFocus_; }
    // Glides the seat panel so the cell comes to the middle of the viewport.
    void autoFocus(int cell);
    void stopAutoFocus() { focusTimer_.stop(); }
    bool focusing() const { return focusTimer_.isActive(); }

    SeatGridView* panel() const { return panel_; }
    // Seat number of a cell: its place among the active cells, counted from the cell.
    int seatNumber(int cell) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void movePanel(const QPoint& delta);
    void focusStep();
    SeatGridView::Cell cellLook(int cell) const;

    SeatRun* run_ = nullptr;
    SeatGridView* panel_;
    SeatScreenSettings screen_;
    SeatCaptions::StudentLabel label_ = SeatCaptions::StudentLabel::Name;
    SeatCaptions::Mode lastMode_ = SeatCaptions::Mode::SeatNumbers;
    bool teachersView_ = false;
    bool autoFocus_ = false;
    QTimer focusTimer_;
    QPoint focusTarget_;
    QPoint lastPoint_;
    bool dragging_ = false;
};

} // namespace kelvora
