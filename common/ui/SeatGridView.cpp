/*
 * Draws the seat cells and the front label in one widget and reports clicks, double clicks and
 * drags as signals. The setters store state and request a repaint; fitting a caption waits until
 * it is painted or asked for, when prepareText() fills the cell's cached text and font. A change
 * of caption, weight, seat font or layout clears textReady, so that cache is rebuilt. Painting and
 * hit tests both take their geometry from layout_, which keeps them in agreement. The mouse
 * handlers share the state of one press, from which the release decides whether it was a click.
 */
#include "ui/SeatGridView.h"

#include "ui/FittedTextLabel.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kelvora {
namespace {

QRect toQRect(const SeatGridGeometry::Rect& rect)
{
    return {rect.left, rect.top, rect.width, rect.height};
}

QFont captionFont(const QString& family, int pointSize, bool bold)
{
    QFont font(family);
    // Qt accepts only point sizes above zero, so smaller ones become 1.
    font.setPointSize(pointSize > 0 ? pointSize : 1);
    font.setBold(bold);
    return font;
}

} // namespace

SeatGridView::SeatGridView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSeatFont(font().family(), SeatGridGeometry::seatFontSize(0, false));
    setFrontLabel(QString(), frontColour_, font().family(), SeatGridGeometry::frontLabelFontSize(0));
}

void SeatGridView::setLayout(const SeatGridGeometry& layout)
{
    layout_ = layout;
    // Captions are fitted to the cells' size.
    for (DrawnCell& drawn : cells_)
        drawn.textReady = false;
    update();
}

void SeatGridView::setSeatFont(const QString& family, int pointSize)
{
    regular_ = captionFont(family, pointSize, false);
    bold_ = captionFont(family, pointSize, true);
    for (DrawnCell& drawn : cells_)
        drawn.textReady = false;
    update();
}

void SeatGridView::setFrontLabel(const QString& text, const QColor& colour, const QString& family, int pointSize)
{
    frontText_ = text;
    frontColour_ = colour;
    frontFont_ = captionFont(family, pointSize, true);
    frontStatic_.setText(text);
    frontStatic_.setTextFormat(Qt::PlainText);
    update();
}

void SeatGridView::setFrontLabelVisible(bool visible)
{
    frontVisible_ = visible;
    update();
}

void SeatGridView::setPanelColour(const QColor& colour)
{
    panelColour_ = colour;
    // With a valid colour paintEvent() fills the whole exposed area, so Qt need not erase it
    // first. Without one nothing is filled between the cells, and the attribute has to go off for
    // the parent's background to show there.
    setAttribute(Qt::WA_OpaquePaintEvent, colour.isValid());
    update();
}

void SeatGridView::setCell(int cell, const Cell& data)
{
    if (cell < 0 || cell >= SeatGrid::CellCount)
        return;
    DrawnCell& drawn = cells_[static_cast<std::size_t>(cell)];
    // Unchanged data stops here, so setCells() with a whole grid repaints only the cells that
    // differ.
    if (drawn.data == data)
        return;
    // Colours and visibility do not affect the fit, so changing them keeps the prepared text.
    if (drawn.data.text != data.text || drawn.data.bold != data.bold)
        drawn.textReady = false;
    const bool wasVisible = drawn.data.visible;
    drawn.data = data;
    // A cell that was visible is repainted even when it is now hidden, to clear its old picture;
    // one hidden before and after needs nothing.
    if (wasVisible || data.visible)
        updateCell(cell);
}

void SeatGridView::setCells(const Cells& cells)
{
    for (int i = 0; i < SeatGrid::CellCount; ++i)
        setCell(i, cells[static_cast<std::size_t>(i)]);
}

void SeatGridView::setCellVisible(int cell, bool visible)
{
    if (cell < 0 || cell >= SeatGrid::CellCount)
        return;
    // Works on a copy, because setCell() compares the new data with the stored one and would see
    // no change if the stored one were edited first.
    Cell data = cells_[static_cast<std::size_t>(cell)].data;
    data.visible = visible;
    setCell(cell, data);
}

void SeatGridView::setAllCellsVisible(bool visible)
{
    for (int i = 0; i < SeatGrid::CellCount; ++i)
        setCellVisible(i, visible);
}

void SeatGridView::setMarked(int cell, bool marked)
{
    if (cell < 0 || cell >= SeatGrid::CellCount)
        return;
    DrawnCell& drawn = cells_[static_cast<std::size_t>(cell)];
    if (drawn.marked == marked)
        return;
    // A mark replaces only the fill, so the prepared text stays valid.
    drawn.marked = marked;
    updateCell(cell);
}

void SeatGridView::clearMarks()
{
    for (int i = 0; i < SeatGrid::CellCount; ++i)
        setMarked(i, false);
}

QRect SeatGridView::cellRect(int cell) const
{
    return toQRect(layout_.cellRect(cell));
}

QRect SeatGridView::frontLabelRect() const
{
    return toQRect(layout_.frontLabelRect());
}

int SeatGridView::cellAt(const QPoint& point) const
{
    const int cell = layout_.cellAtPoint(point.x(), point.y());
    // A hidden cell counts as a miss, so it can be neither clicked nor double-clicked. The index
    // is tested first, as a miss from the layout must not reach the array.
    return cell >= 0 && cells_[static_cast<std::size_t>(cell)].data.visible ? cell : -1;
}

void SeatGridView::updateCell(int cell)
{
    update(cellRect(cell));
}

void SeatGridView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect area = event->rect();
    // A new painter starts with the widget's font, so a pointer kept from the last paint would
    // make paintCell() skip a setFont() it needs.
    paintedFont_ = nullptr;
    if (panelColour_.isValid())
        painter.fillRect(area, panelColour_);
    for (int i = 0; i < SeatGrid::CellCount; ++i) {
        DrawnCell& drawn = cells_[static_cast<std::size_t>(i)];
        if (drawn.data.visible && area.intersects(cellRect(i)))
            paintCell(painter, i, drawn);
    }
    // Comes after the cells, so the label covers any cell it overlaps.
    if (frontVisible_ && area.intersects(frontLabelRect()))
        paintFrontLabel(painter);
}

void SeatGridView::paintCell(QPainter& painter, int cell, DrawnCell& drawn)
{
    const QRect rect = cellRect(cell);
    const QColor background = drawn.marked ? QColor(Qt::black) : drawn.data.background;
    painter.fillRect(rect, background);
    painter.setPen(background.darker(160));
    // A one-pixel pen draws a rectangle one pixel wider and taller than its size. Shrunk by one,
    // the border of a 100-pixel cell covers columns 0 to 99 and stays inside.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    if (drawn.data.text.isEmpty())
        return;

    if (!drawn.textReady)
        prepareText(cell, drawn);
    // Taken only after prepareText(), which decides whether the cell has a font of its own. The
    // test below compares addresses: cells on regular_ or bold_ match each other, while a fitted
    // font belongs to one cell.
    const QFont& font = cellFont(drawn);
    // Most neighbours share a font; setting it again costs more than the text itself.
    if (paintedFont_ != &font) {
        painter.setFont(font);
        paintedFont_ = &font;
    }
    const QSizeF size = drawn.staticText.size();
    // Centres the caption: in a cell 100 wide, text of 80 starts 10 pixels in, and text of 110
    // starts at -5 and sticks out equally on both sides.
    const QPointF origin(rect.left() + (rect.width() - size.width()) / 2.0,
                         rect.top() + (rect.height() - size.height()) / 2.0);
    // Only a caption wider or taller than its cell needs the (slower) clip.
    const bool clip = size.width() > rect.width() || size.height() > rect.height();
    if (clip) {
        // The font is set before save(), so restore() leaves it in place and paintedFont_ stays
        // true.
        painter.save();
        painter.setClipRect(rect);
    }
    // The teacher's colours stay; a caption that would not read from the back row on its
    // fill gets a one-pixel outline.
    const QColor outline = outlineFor(drawn.data.textColour, background);
    if (outline.isValid()) {
        painter.setPen(outline);
        for (const QPointF& step : {QPointF(-1, -1), QPointF(0, -1), QPointF(1, -1), QPointF(-1, 0), QPointF(1, 0),
                                    QPointF(-1, 1), QPointF(0, 1), QPointF(1, 1)})
            painter.drawStaticText(origin + step, drawn.staticText);
    }
    // Drawn after the eight shifted outline copies, so the caption's own colour ends up on top.
    painter.setPen(drawn.data.textColour);
    painter.drawStaticText(origin, drawn.staticText);
    if (clip)
        painter.restore();
}

const QFont& SeatGridView::cellFont(const DrawnCell& drawn) const
{
    if (drawn.ownFont)
        return drawn.fittedFont;
    return drawn.data.bold ? bold_ : regular_;
}

void SeatGridView::prepareText(int cell, DrawnCell& drawn)
{
    constexpr int Margin = 2;
    const QRect rect = cellRect(cell);
    const QFont& base = drawn.data.bold ? bold_ : regular_;
    const QFontMetrics baseMetrics(base);
    // Most of the work below is needed only when a line of the shared font is too tall or the
    // caption too wide; in a cell 100 wide the text may take 98.
    drawn.ownFont = baseMetrics.height() > rect.height() ||
        baseMetrics.horizontalAdvance(drawn.data.text) > rect.width() - Margin;
    drawn.shownText = drawn.data.text;
    if (drawn.ownFont) {
        QFont font = base;
        // The shared fonts are set in points and carry no pixel size, so QFontInfo supplies the
        // one in use as the start for shrinking.
        int pixels = QFontInfo(font).pixelSize();
        // First the height: a caption taller than its cell shrinks until a line fits.
        while (pixels > SmallestCaptionPixels && QFontMetrics(font).height() > rect.height())
            font.setPixelSize(--pixels);
        drawn.shownText =
            FittedTextLabel::fitLine(font, drawn.data.text, rect.width() - Margin, SmallestCaptionPixels);
        // A cut measured by one font and drawn with a fallback font for Hangul can come out
        // a few pixels wider: cut again until the drawn width fits.
        const QFontMetrics fitted(font);
        // Each pass cuts the full caption again with one pixel less room, not the text already
        // cut: a limit of 98 tries 97, then 96. Reaching 0 ends the loop even if nothing fits.
        for (int room = rect.width() - Margin; room > 0 && fitted.horizontalAdvance(drawn.shownText) > rect.width() - Margin;)
            drawn.shownText = fitted.elidedText(drawn.data.text, Qt::ElideRight, --room);
        drawn.fittedFont = font;
    }
    const QFont& font = cellFont(drawn);
    drawn.staticText.setText(drawn.shownText);
    drawn.staticText.setTextFormat(Qt::PlainText);
    // Laid out with the very font paintCell() will set, so size() is right for centring before
    // anything is drawn.
    drawn.staticText.prepare(QTransform(), font);
    drawn.textReady = true;
}

// Fits the caption if need be, so the answer matches what is painted even before the first paint.
// The cell must be from 0 to SeatGrid::CellCount - 1.
QString SeatGridView::shownCaption(int cell)
{
    DrawnCell& drawn = cells_[static_cast<std::size_t>(cell)];
    if (!drawn.textReady)
        prepareText(cell, drawn);
    return drawn.shownText;
}

QFont SeatGridView::shownCaptionFont(int cell)
{
    DrawnCell& drawn = cells_[static_cast<std::size_t>(cell)];
    if (!drawn.textReady)
        prepareText(cell, drawn);
    return cellFont(drawn);
}

// The WCAG contrast ratio, from 1 for equal colours to 21 for black with white. The lighter colour
// goes on top of the fraction, so the order of the arguments does not matter.
double SeatGridView::contrast(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& colour) {
        const auto channel = [](double value) {
            // Undoes the sRGB gamma, since the luminance weights below apply to linear light.
            return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
    };
    const double first = luminance(a);
    const double second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor SeatGridView::outlineFor(const QColor& text, const QColor& fill)
{
    constexpr double Readable = 4.5;
    // An invalid colour tells paintCell() that no outline is needed.
    if (contrast(text, fill) >= Readable)
        return {};
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    // Chosen against the text, not the fill. Yellow text on white reaches about 19.6 with black
    // and 1.07 with white, so it gets a black outline.
    return contrast(text, black) >= contrast(text, white) ? black : white;
}

void SeatGridView::paintFrontLabel(QPainter& painter)
{
    const QRect rect = frontLabelRect();
    painter.fillRect(rect, frontColour_);
    // A raised panel: light edges top and left, dark ones bottom and right.
    painter.setPen(frontColour_.lighter(150));
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(frontColour_.darker(170));
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
    painter.setFont(frontFont_);
    // Recorded along with setFont(), so paintedFont_ keeps naming the font the painter holds.
    paintedFont_ = &frontFont_;
    painter.setPen(Qt::black);
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, frontText_);
}

void SeatGridView::mousePressEvent(QMouseEvent* event)
{
    pressPoint_ = event->position().toPoint();
    // Drags are measured in the parent's coordinates, because local ones shift whenever the widget
    // itself is moved in answer to dragged().
    lastParentPoint_ = mapToParent(pressPoint_);
    pressParentPoint_ = lastParentPoint_;
    pressedCell_ = cellAt(pressPoint_);
    dragging_ = true;
    moved_ = false;
    event->accept();
}

void SeatGridView::mouseMoveEvent(QMouseEvent* event)
{
    // Moves can arrive without a press when mouse tracking is on; they are not drags.
    if (!dragging_)
        return;
    const QPoint local = event->position().toPoint();
    const QPoint parentPoint = mapToParent(local);
    // The distance is horizontal plus vertical, so 6 right and 5 down count as 11. Once set,
    // moved_ holds until the next press, even if the pointer comes back to where it started.
    if ((parentPoint - pressParentPoint_).manhattanLength() >= QApplication::startDragDistance())
        moved_ = true;
    // Steps are reported from the first pixel on; the drag distance above only decides whether the
    // release can still be a click.
    const QPoint delta = parentPoint - lastParentPoint_;
    lastParentPoint_ = parentPoint;
    if (!delta.isNull())
        emit dragged(delta);
}

void SeatGridView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!dragging_)
        return;
    dragging_ = false;
    const int cell = cellAt(event->position().toPoint());
    // A click needs press and release on the same visible cell with no real drag between them; a
    // press beside the cells leaves pressedCell_ at -1 and never counts.
    if (!moved_ && cell >= 0 && cell == pressedCell_)
        emit cellClicked(cell);
    pressedCell_ = -1;
}

void SeatGridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int cell = cellAt(event->position().toPoint());
    if (cell >= 0)
        emit cellDoubleClicked(cell);
    // Qt sends this event in place of the second press, so it is handled as one too. A drag can
    // then start from it, and its release emits cellClicked again after cellDoubleClicked.
    mousePressEvent(event);
}

} // namespace kelvora
