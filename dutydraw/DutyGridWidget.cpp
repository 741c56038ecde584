/*
 * Paints the duty list as a table of fixed row height and turns wheel and click into a top row and
 * a selected row. Both are duty numbers counted from 1, since row 0 of the list holds the column
 * headings, which are painted at the top whatever the scroll position. Changes only set these
 * members and call update(); paintEvent draws from them.
 */
#include "dutydraw/DutyGridWidget.h"

#include "ui/FittedTextLabel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

namespace kelvora {
namespace {

const QColor HeaderColour(212, 208, 200);
const QColor CellColour(Qt::white);
const QColor SelectedColour(10, 36, 106);
const QColor LineColour(128, 128, 128);
// The smallest text a cell shrinks to, still readable on the projector.
constexpr int SmallestPixels = 11;

} // namespace

DutyGridWidget::DutyGridWidget(QWidget* parent) : QWidget(parent)
{
    QFont bold = font();
    bold.setPixelSize(16);
    bold.setBold(true);
    setFont(bold);
}

void DutyGridWidget::setDuties(const DutyList& duties)
{
    duties_ = duties;
    // A shorter list may no longer have the selected row. With no duties the upper bound is still
    // 1, so clamp never gets a range whose end lies below its start.
    selected_ = std::clamp(selected_, 1, std::max(1, duties_.dutyCount()));
    update();
}

void DutyGridWidget::selectAsTop(int row)
{
    selected_ = std::clamp(row, 1, std::max(1, duties_.dutyCount()));
    // Not limited as in scrollTo, so even the last duty can stand at the top with blank space
    // below it.
    top_ = selected_;
    update();
}

int DutyGridWidget::visibleRows() const
{
    // One row of the height belongs to the header: 200 pixels give 10 - 1 = 9 rows. A nearly
    // closed grid still counts as 1.
    return std::max(1, height() / RowHeight - 1);
}

void DutyGridWidget::scrollTo(int top)
{
    // With 30 duties and 9 visible rows the last top row is 22, which shows 22 to 30.
    const int last = std::max(1, duties_.dutyCount() - visibleRows() + 1);
    top_ = std::clamp(top, 1, last);
    update();
}

void DutyGridWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), CellColour);
    const auto drawRow = [&](int y, int row, const QColor& fill, const QColor& ink) {
        int x = 0;
        for (int column = 0; column < DutyList::Columns; ++column) {
            const QRect cell(x, y, ColumnWidths[column], RowHeight);
            painter.fillRect(cell, fill);
            painter.setPen(LineColour);
            painter.drawRect(cell.adjusted(0, 0, -1, -1));
            painter.setPen(ink);
            // A long duty or name shrinks to its cell before it is cut.
            const QRect room = cell.adjusted(3, 0, -2, 0);
            QFont fitted = font();
            const QString text = FittedTextLabel::fitLine(fitted, QString::fromStdString(duties_.cell(row, column)),
                                                          room.width(), SmallestPixels);
            painter.setFont(fitted);
            painter.drawText(room, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text);
            x += ColumnWidths[column];
        }
    };
    drawRow(0, 0, HeaderColour, Qt::black);
    int y = RowHeight;
    for (int row = top_; row <= duties_.dutyCount() && y < height(); ++row, y += RowHeight) {
        const bool selected = row == selected_;
        drawRow(y, row, selected ? SelectedColour : CellColour, selected ? Qt::white : Qt::black);
    }
}

void DutyGridWidget::wheelEvent(QWheelEvent* event)
{
    if (!inputEnabled_)
        return;
    scrollTo(top_ + (event->angleDelta().y() < 0 ? 1 : -1));
}

void DutyGridWidget::mousePressEvent(QMouseEvent* event)
{
    if (!inputEnabled_)
        return;
    const int line = event->position().toPoint().y() / RowHeight;
    if (line >= 1 && top_ + line - 1 <= duties_.dutyCount()) {
        selected_ = top_ + line - 1;
        update();
    }
}

} // namespace kelvora
