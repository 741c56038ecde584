#pragma once

#include "kvfile/Command.h"

namespace kelvora::kvfile {

// draw-seats FILE --seed S [--method M] [--order O] [--no-gender B] [--no-deskmate B]
// [--no-same-seat B]: the seat change runner's engine on a seat change file, the generator
// in state S before its first draw; settings left out are the file's.
int runDrawSeats(const Arguments& arguments, std::ostream& out, std::ostream& err);
// draw-duties FILE --seed S --method M [--no-repeat B]: the duty draw to its end on a duty
// draw file, as the runner draws it, the generator in state S before its first draw.
int runDrawDuties(const Arguments& arguments, std::ostream& out, std::ostream& err);

} // namespace kelvora::kvfile
