#include "RosterFuzzCheck.h"

// Any bytes given as an .xlsx roster.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return checkRoster(data, size, "roster.xlsx");
}
