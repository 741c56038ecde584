#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace kelvora {

// How every vote result bar looks, on the result screen and in the result viewer: a
// sunken track with a fill as long as value / scale, coloured by how full it is.
class VoteBarPainter {
public:
    // The fill colour of a bar at `value` of `scale` (a scale below 1 counts as 1).
    static QColor fillColour(int value, int scale);
    static void paint(QPainter& painter, const QRect& area, int value, int scale);
};

} // namespace kelvora
