#pragma once

#include "core/SeatGrid.h"
#include "core/SeatGridGeometry.h"

#include <QColor>
#include <QFont>
#include <QStaticText>
#include <QWidget>

#include <array>

namespace kelvora {

// The seat panel of the runner's stage and of the editor's seat layout window: the 288
// seat cells and the front label, painted by one widget from data, so a whole grid can
// change every 30 ms without a stutter.
//
// The widget knows places, colours and captions; the program decides what they are. Cell i
// is drawn where SeatGridGeometry puts it (place 287 - i in the teacher's view), and every
// mouse event is mapped back to the cell, so clicks and numbers follow the view.
//
// Mouse: a press and release on the same cell without moving further than the platform's
// drag distance emits cellClicked; a double click on a cell emits cellDoubleClicked and, as
// on a button, counts as two clicks (cellClicked after each release); moving
// with a button held emits dragged() with the movement in the parent's coordinates (the
// owner moves the panel; the widget never moves itself). Presses outside the cells only
// drag.
class SeatGridView : public QWidget {
    Q_OBJECT

public:
    struct Cell {
        QColor background = Qt::white;
        QColor textColour = Qt::black;
        QString text;
        bool bold = false;
        bool visible = true;

        bool operator==(const Cell&) const = default;
    };
    using Cells = std::array<Cell, SeatGrid::CellCount>;

    explicit SeatGridView(QWidget* parent = nullptr);

    // The contrast ratio of two colours (1 to 21), by their relative luminance.
    static double contrast(const QColor& a, const QColor& b);
    // The colour of a thin outline around a caption that reads poorly on its fill (contrast
    // below 4.5:1): black or white, whichever stands out more from the caption; an invalid
    // colour when the caption reads well as it is.
    static QColor outlineFor(const QColor& text, const QColor& fill);

    // Zoom, front label columns and view; repaints. Call setSeatFont again when the zoom
    // changes the font size.
    void setLayout(const SeatGridGeometry& layout);
    const SeatGridGeometry& seatLayout() const { return layout_; }

    // The family and point size of every seat caption (bold comes per cell). A caption too
    // big for its cell is drawn smaller, down to SmallestCaptionPixels, and only then cut
    // with "…", as the other stages fit their texts.
    static constexpr int SmallestCaptionPixels = 6;
    void setSeatFont(const QString& family, int pointSize);
    QFont seatFont() const { return regular_; }
    void setFrontLabel(const QString& text, const QColor& colour, const QString& family, int pointSize);
    QString frontLabelText() const { return frontText_; }
    QColor frontLabelColour() const { return frontColour_; }
    void setFrontLabelVisible(bool visible);
    // The panel's own background, behind and between the cells. An invalid colour (QColor())
    // leaves the panel transparent, so the parent's background shows without a seam at the
    // panel's edge when the stage is scaled.
    void setPanelColour(const QColor& colour);
    QColor panelColour() const { return panelColour_; }

    const Cell& cell(int cell) const { return cells_[static_cast<std::size_t>(cell)].data; }
    // Repaints only the cells that changed.
    void setCell(int cell, const Cell& data);
    void setCells(const Cells& cells);
    void setCellVisible(int cell, bool visible);
    void setAllCellsVisible(bool visible);

    // A marked cell is drawn black over its colour, text kept: the runner's highlight and the
    // editor's blinking selected seat. Marks stay until cleared.
    void setMarked(int cell, bool marked);
    bool isMarked(int cell) const { return cells_[static_cast<std::size_t>(cell)].marked; }
    void clearMarks();

    // Where a cell and the front label stand on this widget, through the view.
    QRect cellRect(int cell) const;
    // The caption of a cell as it is drawn (smaller or cut where it would not fit) and its font.
    QString shownCaption(int cell);
    QFont shownCaptionFont(int cell);
    QRect frontLabelRect() const;
    // The cell under a point of this widget, -1 where there is none or it is hidden.
    int cellAt(const QPoint& point) const;

signals:
    void cellClicked(int cell);
    void cellDoubleClicked(int cell);
    void dragged(const QPoint& delta);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    struct DrawnCell {
        Cell data;
        bool marked = false;
        // Laid out once per caption and font, so a repaint only draws.
        QStaticText staticText;
        // The caption fitted to the cell: the cell's own smaller font where it needs one.
        QString shownText;
        QFont fittedFont;
        bool ownFont = false;
        bool textReady = false;
    };

    void updateCell(int cell);
    void prepareText(int cell, DrawnCell& drawn);
    const QFont& cellFont(const DrawnCell& drawn) const;
    void paintCell(QPainter& painter, int cell, DrawnCell& drawn);
    void paintFrontLabel(QPainter& painter);

    SeatGridGeometry layout_;
    std::array<DrawnCell, SeatGrid::CellCount> cells_;
    QFont regular_;
    QFont bold_;
    QString frontText_;
    QColor frontColour_ = Qt::green;
    QFont frontFont_;
    QStaticText frontStatic_;
    bool frontVisible_ = true;
    QColor panelColour_ = Qt::white;
    // The font the painter holds during one paint.
    const QFont* paintedFont_ = nullptr;

    int pressedCell_ = -1;
    QPoint pressPoint_;
    QPoint pressParentPoint_;
    QPoint lastParentPoint_;
    bool dragging_ = false;
    bool moved_ = false;
};

} // namespace kelvora
