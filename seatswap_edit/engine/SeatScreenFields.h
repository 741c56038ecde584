#pragma once

#include "core/SeatScreenSettings.h"

namespace kelvora {

// The fields of "setup_seat.vtd" the seat change editor edits: the six colours, the font
// and the front label text. The runner's own options are never the editor's to write.
namespace SeatScreenFields {

// `stored` (the file as it stands now) with the editor's fields taken from `edited`.
SeatScreenSettings withEditorFields(SeatScreenSettings stored, const SeatScreenSettings& edited);

} // namespace SeatScreenFields

} // namespace kelvora
