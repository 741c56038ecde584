/*
 * Finds the arrangement of cells that allows the largest type, then turns it into rectangles.
 * bestCells tries the column counts for one area and place lays out the winner. list uses the two
 * directly, while groups nests them: for each number of box columns it asks bestCells how large
 * the names inside a box could be, and keeps the best answer. Everything is computed from the
 * arguments, with no state between calls.
 */
#include "groupdraw/GroupStageLayout.h"

#include <algorithm>
#include <cmath>

namespace kelvora {
namespace {

int rowsFor(int count, int columns)
{
    // Rounds up, so a last row that is only partly filled counts: 7 items in 3 columns give (7 +
    // 2) / 3 = 3 rows.
    return (count + columns - 1) / columns;
}

// A line of type needs about 1.6 times its size in height to read well.
constexpr qreal LineHeight = 1.6;

} // namespace

GroupStageLayout::Cells GroupStageLayout::bestCells(const QSizeF& size, int count, qreal gap, qreal characters)
{
    Cells best;
    // Below any real size, so the first arrangement that fits is taken.
    best.pixelSize = -1;
    const int items = std::max(count, 1);
    for (int columns = 1; columns <= items; ++columns) {
        const int rows = rowsFor(items, columns);
        const qreal width = (size.width() - (columns - 1) * gap) / columns;
        const qreal height = (size.height() - (rows - 1) * gap) / rows;
        if (width <= 0 || height <= 0)
            break;
        // The tightest of height, width and the cap decides. Four items in 200 x 100 with gap 6
        // and 5.5 characters: one column gives 20.5 / 1.6 = 12.8, two give min(47 / 1.6, 97 / 5.5)
        // = 17.6, three give 62.7 / 5.5 = 11.4, so two columns win.
        const qreal pixels = std::min({height / LineHeight, width / characters, qreal(LargestPixelSize)});
        // On a tie the fewer columns stay, as the comparison is strict. The cell is at most twice
        // as high as its type (1.6 * 1.25), so 40 pixel type gets no more than 80 pixels of
        // height.
        if (pixels > best.pixelSize)
            best = Cells {columns, width, std::min(height, pixels * LineHeight * 1.25), pixels};
    }
    best.pixelSize = std::max<qreal>(best.pixelSize, 1);
    return best;
}

std::vector<QRectF> GroupStageLayout::place(const QRectF& area, int count, const Cells& cells, qreal gap,
                                            bool columnMajor)
{
    std::vector<QRectF> rects;
    const int rows = rowsFor(std::max(count, 1), cells.columns);
    for (int i = 0; i < count; ++i) {
        // Five cells in two columns make three rows: index 3 lands in column 1, row 0 when filled
        // by column, and in column 1, row 1 when filled by row.
        const int column = columnMajor ? i / rows : i % cells.columns;
        const int row = columnMajor ? i % rows : i / cells.columns;
        rects.emplace_back(area.left() + column * (cells.width + gap), area.top() + row * (cells.height + gap),
                           cells.width, cells.height);
    }
    return rects;
}

GroupStageLayout::Groups GroupStageLayout::groups(const QRectF& area, const std::vector<int>& memberCounts)
{
    Groups best;
    const int count = static_cast<int>(memberCounts.size());
    if (count == 0)
        return best;
    // The largest group sets the card size for every box, so names look the same size across
    // groups; at least 1 keeps empty groups from asking for no cells.
    const int most = std::max(1, *std::max_element(memberCounts.begin(), memberCounts.end()));
    int bestColumns = 1;
    Cells bestCards;
    qreal bestHeader = 0;
    qreal bestPixels = -1;
    for (int columns = 1; columns <= count; ++columns) {
        const int rows = rowsFor(count, columns);
        const QSizeF box((area.width() - (columns - 1) * BoxGap) / columns,
                         (area.height() - (rows - 1) * BoxGap) / rows);
        if (box.width() <= 0 || box.height() <= 0)
            break;
        // A fifth of the box, within limits: a box 150 high gets 30, one 300 high gets 44 instead
        // of 60.
        const qreal header = std::clamp(box.height() * 0.2, 24.0, 44.0);
        const QSizeF inner(box.width() - 2 * CardGap, box.height() - header - CardGap);
        const Cells cards = bestCells(inner, most, CardGap, CardCharacters);
        // The group's name reads as well as its members' names or the box is too flat.
        const qreal pixels = std::min(cards.pixelSize, header / LineHeight * 1.2);
        // This score only ranks the arrangements. A 24 pixel header limits it to 24 / 1.6 * 1.2 =
        // 18 even if the cards could take 30, but the name size returned below still comes from
        // the cards.
        if (pixels > bestPixels) {
            bestPixels = pixels;
            bestColumns = columns;
            bestCards = cards;
            bestHeader = header;
        }
    }
    const int rows = rowsFor(count, bestColumns);
    // The boxes hold no type of their own, and place reads only the columns, width and height, so
    // the type size is left at 0.
    const Cells boxes {bestColumns, (area.width() - (bestColumns - 1) * BoxGap) / bestColumns,
                       (area.height() - (rows - 1) * BoxGap) / rows, 0};
    best.boxes = place(area, count, boxes, BoxGap, false);
    best.headerHeight = bestHeader;
    // The cast drops the fraction, so the type never exceeds what was computed: a header of 30
    // gives 18.75, hence 18.
    best.headerPixelSize = static_cast<int>(std::min(bestHeader / LineHeight, qreal(LargestPixelSize)));
    best.namePixelSize = static_cast<int>(bestCards.pixelSize);
    for (int group = 0; group < count; ++group) {
        const QRectF& box = best.boxes[static_cast<std::size_t>(group)];
        const QRectF inner(box.left() + CardGap, box.top() + bestHeader, box.width() - 2 * CardGap,
                           box.height() - bestHeader - CardGap);
        best.places.push_back(place(inner, memberCounts[static_cast<std::size_t>(group)], bestCards, CardGap, false));
    }
    return best;
}

GroupStageLayout::List GroupStageLayout::list(const QRectF& area, int count, qreal characters)
{
    const Cells cells = bestCells(area.size(), count, CardGap, characters);
    return {place(area, count, cells, CardGap, true), static_cast<int>(cells.pixelSize)};
}

} // namespace kelvora
