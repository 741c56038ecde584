/*
 * Paints one vote bar as a bordered track and a fill on top, with the colour taken from
 * VoteRevealRules.
 */
#include "ui/VoteBarPainter.h"

#include "core/VoteRevealRules.h"

#include <QPainter>

#include <algorithm>

namespace kelvora {

QColor VoteBarPainter::fillColour(int value, int scale)
{
    const VoteRevealRules::Rgb rgb = VoteRevealRules::barColour(value, scale);
    return QColor(rgb.red, rgb.green, rgb.blue);
}

void VoteBarPainter::paint(QPainter& painter, const QRect& area, int value, int scale)
{
    painter.save();
    painter.setPen(QColor(150, 150, 150));
    painter.setBrush(QColor(236, 236, 236));
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    const int bounded = std::max(scale, 1);
    const int inner = area.width() - 2;
    // The product is widened to long long so it cannot overflow before the division: value 3 of
    // scale 4 in a width of 102 gives 3 * 100 / 4 = 75 pixels.
    const long long filled = static_cast<long long>(std::clamp(value, 0, bounded)) * inner / bounded;
    if (filled > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(fillColour(value, scale));
        painter.drawRect(QRect(area.left() + 1, area.top() + 1, static_cast<int>(filled), area.height() - 2));
    }
    painter.restore();
}

} // namespace kelvora
