#pragma once

#include "seatswap_edit/engine/SeatLabels.h"

#include "core/SeatGrid.h"
#include "core/SeatScreenSettings.h"
#include "ui/SeatGridView.h"

namespace kelvora {

// The colours and texts of the editor's 288 seats: shown cells visible, seats in their
// gender's or the fixed colour, other cells in the background colour. The print palette
// draws black on white for black-and-white printing.
class SeatCellStyle {
public:
    enum class Palette { Screen, Print };

    static QColor background(const SeatScreenSettings& settings, Palette palette);
    // `previous` keeps the colour of a seat whose gender is neither boys' nor girls'.
    static SeatGridView::Cells cells(const SeatGrid& grid, const SeatLabels::Texts& texts,
                                     const SeatScreenSettings& settings, Palette palette,
                                     const SeatGridView::Cells& previous);
    // "돋움" when the settings name no font.
    static QString fontFamily(const SeatScreenSettings& settings);
};

} // namespace kelvora
