#pragma once

#include <QRectF>

#include <vector>

namespace kelvora {

// Where the group draw stage puts its boxes and cards: computed once per run from the
// counts alone, so no tick lays anything out. Every arrangement is tried and the one that
// gives the names the largest type wins.
class GroupStageLayout {
public:
    // Type never grows beyond this: a short list on a big stage stays a list.
    static constexpr int LargestPixelSize = 40;
    // Gaps between boxes and between cards.
    static constexpr qreal BoxGap = 12;
    static constexpr qreal CardGap = 6;
    // About how many characters of the largest type a card holds across: a name of three
    // syllables with the leader's mark.
    static constexpr qreal CardCharacters = 5.5;
    // The same for a line of the speaking order or the picked list ("12번째 김민준").
    static constexpr qreal LineCharacters = 8.5;
    // A line of the picked list ("12. 김민준").
    static constexpr qreal PickedCharacters = 6.5;

    struct Groups {
        std::vector<QRectF> boxes;
        // Per box: where its members land, in order.
        std::vector<std::vector<QRectF>> places;
        qreal headerHeight = 0;
        int headerPixelSize = 0;
        int namePixelSize = 0;
    };
    // The boxes of groups with these member counts inside `area`.
    static Groups groups(const QRectF& area, const std::vector<int>& memberCounts);

    struct List {
        // Column by column, top to bottom.
        std::vector<QRectF> cells;
        int pixelSize = 0;
    };
    // `count` lines in columns inside `area`, each about `characters` wide.
    static List list(const QRectF& area, int count, qreal characters);

private:
    struct Cells {
        int columns = 1;
        qreal width = 0;
        qreal height = 0;
        qreal pixelSize = 0;
    };
    // The best columns for `count` cells in `size`, type limited by `characters` across.
    static Cells bestCells(const QSizeF& size, int count, qreal gap, qreal characters);
    static std::vector<QRectF> place(const QRectF& area, int count, const Cells& cells, qreal gap, bool columnMajor);
};

} // namespace kelvora
