/*
 * Draws a fixed number of vote rows, each with a rank, an answer, a bar and a boxed count.
 * setRows() stores the rows and requests a repaint; paintEvent() lays them out afresh from the
 * current widget size, so no geometry is kept between paints.
 */
#include "ui/VoteBarChart.h"

#include "ui/VoteBarPainter.h"

#include <QPainter>

namespace kelvora {
namespace {

// Fixed pixel widths; the bar takes what is left. A widget 800 wide starts the bar at 240 and
// gives it 470.
constexpr int RankWidth = 70;
constexpr int AnswerWidth = 150;
constexpr int CountWidth = 80;
constexpr int Gap = 10;

} // namespace

VoteBarChart::VoteBarChart(QWidget* parent) : QWidget(parent), rows_(RowCount) { }

void VoteBarChart::setRows(const QVector<Row>& rows)
{
    // Cutting and padding keep rows_ at exactly RowCount entries, which paintEvent() indexes
    // unchecked. Padding comes before the comparison, so a short list that is already shown counts
    // as unchanged.
    QVector<Row> padded = rows.mid(0, RowCount);
    padded.resize(RowCount);
    if (padded == rows_)
        return;
    rows_ = padded;
    update();
    emit rowsChanged();
}

void VoteBarChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const int rowHeight = height() / RowCount;
    QFont rankFont = font();
    // Text grows with the row but stays at least 10 pixels: a row height of 48 gives 24 for the
    // rank and 22 for the rest.
    rankFont.setPixelSize(std::max(10, rowHeight / 2));
    rankFont.setBold(true);
    QFont textFont = font();
    textFont.setPixelSize(std::max(10, rowHeight * 11 / 24));

    const int barLeft = RankWidth + Gap + AnswerWidth + Gap;
    const int barWidth = width() - barLeft - Gap - CountWidth;
    for (int j = 0; j < RowCount; ++j) {
        const Row& row = rows_[j];
        // A hidden row leaves its place empty; the others don't move up.
        if (!row.shown)
            continue;
        const int top = j * rowHeight;
        const QRect cell(0, top + 4, width(), rowHeight - 8);
        if (row.rankShown) {
            painter.setFont(rankFont);
            painter.setPen(QColor(200, 30, 30));
            painter.drawText(QRect(0, cell.top(), RankWidth, cell.height()), Qt::AlignRight | Qt::AlignVCenter,
                             row.rank);
        }
        if (row.answerShown) {
            painter.setFont(textFont);
            painter.setPen(Qt::black);
            painter.drawText(QRect(RankWidth + Gap, cell.top(), AnswerWidth, cell.height()),
                             Qt::AlignLeft | Qt::AlignVCenter, row.answer);
        }
        VoteBarPainter::paint(painter, QRect(barLeft, cell.top(), barWidth, cell.height()), row.value, row.scale);
        const QRect count(width() - CountWidth, cell.top(), CountWidth, cell.height());
        painter.setPen(QColor(150, 150, 150));
        painter.setBrush(Qt::white);
        // The outline is drawn one pixel past the rectangle's size, so without this the right edge
        // would fall outside the widget.
        painter.drawRect(count.adjusted(0, 0, -1, -1));
        painter.setFont(textFont);
        painter.setPen(Qt::black);
        painter.drawText(count, Qt::AlignCenter, QString::number(row.value));
    }
}

} // namespace kelvora
