#pragma once

#include "groupdraw/GroupRun.h"

#include "core/CivilDate.h"

class QPrinter;

namespace kelvora {

// Prints a run's result on A4: the title, the date and the file's description, then the
// groups in boxes two to a row (name, size, members, the leader marked "(모둠장)"), or for
// a speaking order or a pick round the numbered list in two columns; as many pages as it
// takes.
class GroupListPrinter {
public:
    // A4 portrait, positions counted from the paper's edge, the job named "Kelvora".
    static void prepare(QPrinter& printer);
    // False when the printer could not be started.
    static bool print(QPrinter& printer, const GroupRun& run, const CivilDate& date);
};

} // namespace kelvora
