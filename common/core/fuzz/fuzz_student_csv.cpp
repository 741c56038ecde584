#include "core/StudentCsvReader.h"
#include "core/StudentCsvWriter.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// A roster from a spreadsheet, and what the list would be written as again: the export of
// an imported list reads back as the same list.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto result = kelvora::StudentCsvReader::read(std::string_view(reinterpret_cast<const char*>(data), size));
    if (result.list.studentCount() > kelvora::StudentRosterReader::MaxStudents ||
        result.refusals.size() > kelvora::StudentRosterReader::MaxListedRefusals)
        __builtin_trap();
    const auto again = kelvora::StudentCsvReader::read(kelvora::StudentCsvWriter::write(result.list));
    if (!(again.list == result.list) || again.refusedRows != 0)
        __builtin_trap();
    return 0;
}
