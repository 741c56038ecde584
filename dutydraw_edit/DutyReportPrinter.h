#pragma once

#include "core/DutyList.h"

#include <string>

class QPrinter;

namespace kelvora {

// Prints the duty report of DutyReportLayout on a printer at its millimetres.
class DutyReportPrinter {
public:
    // A4 portrait, positions counted from the paper's edge, the job named "Kelvora".
    static void prepare(QPrinter& printer);
    // False when the printer could not be started.
    static bool print(QPrinter& printer, const std::string& title, const DutyList& duties);
};

} // namespace kelvora
