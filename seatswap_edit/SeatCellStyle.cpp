/*
 * Works out how each seat cell looks from the grid, the texts, the settings and the palette.
 * cells() picks the colours once, then builds a fresh set of cells in one pass, reading the old
 * set just for backgrounds it may have to keep. No state is held between calls, so the caller
 * passes the previous cells in.
 */
#include "seatswap_edit/SeatCellStyle.h"

#include "ui/ColourValue.h"

namespace kelvora {

QColor SeatCellStyle::background(const SeatScreenSettings& settings, Palette palette)
{
    return palette == Palette::Print ? QColor(Qt::white) : ColourValue::toColor(settings.backgroundColour);
}

SeatGridView::Cells SeatCellStyle::cells(const SeatGrid& grid, const SeatLabels::Texts& texts,
                                         const SeatScreenSettings& settings, Palette palette,
                                         const SeatGridView::Cells& previous)
{
    const bool print = palette == Palette::Print;
    const QColor text = print ? QColor(Qt::black) : ColourValue::toColor(settings.seatTextColour);
    const QColor boys = print ? QColor(Qt::white) : ColourValue::toColor(settings.boySeatColour);
    const QColor girls = print ? QColor(Qt::white) : ColourValue::toColor(settings.girlSeatColour);
    const QColor fixed = print ? QColor(Qt::black) : ColourValue::toColor(settings.fixedSeatColour);
    SeatGridView::Cells cells;
    for (int cell = 0; cell < SeatGrid::CellCount; ++cell) {
        const auto index = static_cast<std::size_t>(cell);
        SeatGridView::Cell& drawn = cells[index];
        drawn.visible = grid.shown[index] != 0;
        drawn.textColour = text;
        drawn.text = QString::fromStdString(texts[index]);
        // Stays in force when an active, unfixed seat has neither gender value, in print too.
        drawn.background = previous[index].background;
        // The first match wins: an inactive cell takes the area's background even if marked fixed,
        // and a fixed boys' seat takes the fixed colour.
        if (!grid.active[index])
            drawn.background = background(settings, palette);
        else if (grid.fixed[index]) {
            drawn.background = fixed;
            // The fixed background is black in print, so black text would not show on it.
            if (print)
                drawn.textColour = Qt::white;
        } else if (grid.gender[index] == SeatGrid::BoySeat)
            drawn.background = boys;
        else if (grid.gender[index] == SeatGrid::GirlSeat)
            drawn.background = girls;
    }
    return cells;
}

QString SeatCellStyle::fontFamily(const SeatScreenSettings& settings)
{
    return QString::fromStdString(settings.fontName.empty() ? SeatScreenSettings::DefaultFontName : settings.fontName);
}

} // namespace kelvora
