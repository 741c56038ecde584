#pragma once

#include "kvfile/Command.h"

namespace kelvora::kvfile {

// dump FILE [--reader editor|runner] [--kind K]: what the reader read, as one JSON object.
int runDump(const Arguments& arguments, std::ostream& out, std::ostream& err);
// build JSON OUT: a file of the JSON's "kind" from its keys.
int runBuild(const Arguments& arguments, std::ostream& out, std::ostream& err);
// roundtrip IN OUT [--kind K]: read with the editor's reader, write with the matching
// writer, keeping the date that was read.
int runRoundtrip(const Arguments& arguments, std::ostream& out, std::ostream& err);

} // namespace kelvora::kvfile
