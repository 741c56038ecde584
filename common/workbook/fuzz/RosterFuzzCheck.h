#pragma once

#include "workbook/StudentRosterFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Any bytes given as a workbook roster named `fileName` end in students and messages within
// the roster's limits; with several sheets the last one is read.
inline int checkRoster(const std::uint8_t* data, std::size_t size, const char* fileName)
{
    using namespace kelvora;
    const auto result = StudentRosterFile::read(std::string_view(reinterpret_cast<const char*>(data), size),
                                                fileName, [](const auto& names) {
                                                    if (names.size() < 2)
                                                        __builtin_trap();
                                                    return std::optional(names.size() - 1);
                                                });
    if (!result || result->list.studentCount() > StudentRosterReader::MaxStudents ||
        result->refusals.size() > StudentRosterReader::MaxListedRefusals ||
        (result->list.studentCount() > 0 && result->format == StudentRosterReader::Format::Csv))
        __builtin_trap();
    return 0;
}
