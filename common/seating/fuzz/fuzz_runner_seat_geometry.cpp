#include "core/SeatGridGeometry.h"
#include "seating/OpenedSeatFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

void require(bool holds)
{
    if (!holds)
        __builtin_trap();
}

// The runner's stage as the seat board lays it out, in both views: every seat and the
// front label on the panel, and every seat found again under its own centre.
void checkLayout(const kelvora::SeatGrid& grid, bool teachersView)
{
    using kelvora::SeatGridGeometry;
    const int front = grid.sizeMode == kelvora::SeatGrid::ThemeSizeMode ? grid.themeWidth : grid.directWidth;
    const SeatGridGeometry layout(grid.zoom, front, teachersView);
    const int width = layout.contentWidth();
    const int height = layout.contentHeight();
    const auto label = layout.frontLabelRect();
    require(label.right() <= width && label.top >= 0 && label.bottom() <= height);
    for (int place = 0; place < kelvora::SeatGrid::CellCount; ++place) {
        const auto rect = layout.placeRect(place);
        require(rect.left >= 0 && rect.top >= 0 && rect.right() <= width && rect.bottom() <= height);
        require(layout.placeAtPoint(rect.left + rect.width / 2, rect.top + rect.height / 2) == place);
    }
}

} // namespace

// The bytes are a seat change file as the runner opens it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    kelvora::OpenedSeatFile opened;
    opened.read(std::string_view(reinterpret_cast<const char*>(data), size));
    const kelvora::SeatGrid& grid = opened.document().grid;
    checkLayout(grid, false);
    checkLayout(grid, true);
    return 0;
}
