#pragma once

#include "core/SeatGrid.h"
#include "core/StudentList.h"

#include <array>
#include <string>

namespace kelvora {

// The texts the seat layout editor writes on its seats ("자리 표시").
namespace SeatLabels {

enum class Mode { Name = 0, Number = 1, SeatNumber = 2, NumberAndName = 3 };

using Texts = std::array<std::string, SeatGrid::CellCount>;

// Per cell, in cell order whatever the view: active cells numbered 1, 2, 3 ... in index
// order, or their student's name, number + "번", or number "." name. A cell that is not
// active, has nobody, or holds a student beyond the list shows nothing.
Texts texts(const SeatGrid& grid, const StudentList& students, Mode mode);

} // namespace SeatLabels

} // namespace kelvora
