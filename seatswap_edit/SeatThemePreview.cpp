/*
 * Lays a theme out on a private grid and paints the result as small squares below a front label.
 * showTheme rebuilds the grid and requests a repaint; paintEvent then reads the grid through
 * cellRect and frontLabelRect, which both scale by pitch, so label and seats stay in proportion.
 */
#include "seatswap_edit/SeatThemePreview.h"

#include "seatswap_edit/engine/SeatThemes.h"

#include <QPainter>

#include <algorithm>

namespace kelvora {
namespace {

constexpr int Margin = 6;
constexpr int LabelHeight = 10;
constexpr int LabelGap = 6;
const QColor Seat(0, 128, 255);
const QColor Board(101, 215, 17);

} // namespace

SeatThemePreview::SeatThemePreview(QWidget* parent) : QWidget(parent), grid_(SeatGrid::newDocument())
{
    setObjectName(QStringLiteral("themePreview"));
    setFixedSize(Width, Height);
}

void SeatThemePreview::showTheme(int theme, int seatsPerGroupRow, int rows, int frontBlankRow)
{
    themed_ = theme >= 0 && theme < SeatThemes::Count;
    // Starting from a new document keeps values of the theme shown before out of the next one.
    grid_ = SeatGrid::newDocument();
    if (themed_) {
        grid_.themeIndex = theme;
        grid_.seatsPerGroupRow = seatsPerGroupRow;
        grid_.themeRows = rows;
        grid_.frontBlankRow = frontBlankRow;
        SeatThemes::applyTheme(grid_);
    }
    update();
}

int SeatThemePreview::pitch() const
{
    // Every column and row of the grid fits, so a wide or a long theme shows whole.
    const int across = (Width - 2 * Margin) / SeatGrid::Columns;
    const int down = (Height - 2 * Margin - LabelHeight - LabelGap) / SeatGrid::Rows;
    // With 18 columns and 16 rows this is min(168 / 18, 122 / 16) = min(9, 7) = 7 pixels.
    return std::max(1, std::min(across, down));
}

QRect SeatThemePreview::cellRect(int cell) const
{
    const auto i = static_cast<std::size_t>(cell);
    if (!themed_ || grid_.active[i] == 0 || grid_.shown[i] == 0)
        return {};
    const int step = pitch();
    const int left = (Width - std::max(1, grid_.themeWidth) * step) / 2;
    const int top = Margin + LabelHeight + LabelGap;
    // The square is one pixel smaller than the step, which leaves a line between neighbours. At a
    // step of 7, a themeWidth of 10 starts at (180 - 70) / 2 = 55.
    return {left + SeatGrid::columnOf(cell) * step, top + SeatGrid::rowOf(cell) * step, step - 1, step - 1};
}

QRect SeatThemePreview::frontLabelRect() const
{
    const int width = std::max(3, std::max(1, grid_.themeWidth) * pitch() / 3);
    return {(Width - width) / 2, Margin, width, LabelHeight};
}

void SeatThemePreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(213, 222, 253));
    painter.setPen(QColor(150, 150, 170));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!themed_)
        return;
    painter.fillRect(frontLabelRect(), Board);
    for (int cell = 0; cell < SeatGrid::CellCount; ++cell) {
        const QRect seat = cellRect(cell);
        if (!seat.isEmpty())
            painter.fillRect(seat, Seat);
    }
}

} // namespace kelvora
