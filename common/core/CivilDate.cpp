/*
 * Takes the date from the local clock as plain year, month and day numbers, and converts such a
 * date to and from text. Parsing accepts one fixed layout, and text that fails it gives an empty
 * optional, not an exception.
 */
#include "core/CivilDate.h"

#include <chrono>
#include <cstdio>

namespace kelvora {

CivilDate CivilDate::today()
{
    const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local {};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // tm counts years from 1900 and months from 0, so March 2009 arrives as 109 and 2.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::string CivilDate::stored() const
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

std::string CivilDate::shown() const
{
    char text[48];
    std::snprintf(text, sizeof text, "%04d년 %02d월 %02d일", year, month, day);
    return text;
}

std::optional<CivilDate> CivilDate::fromStored(std::string_view text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    auto number = [&text](std::size_t from, std::size_t count) {
        int value = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            // A sign or a space ends up here too; the -1 then fails the range checks below.
            if (text[i] < '0' || text[i] > '9')
                return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const CivilDate date {number(0, 4), number(5, 2), number(8, 2)};
    if (date.year < 0 || date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31)
        return std::nullopt;
    return date;
}

} // namespace kelvora
