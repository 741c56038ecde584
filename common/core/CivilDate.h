#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelvora {

struct CivilDate {
    int year = 0;
    int month = 0;
    int day = 0;

    static CivilDate today();

    // "2009-03-05", the form files store.
    std::string stored() const;
    // "2009년 03월 05일", the form the runners' top bars show.
    std::string shown() const;
    // Reads the stored form; nullopt for anything else.
    static std::optional<CivilDate> fromStored(std::string_view text);

    bool operator==(const CivilDate&) const = default;
};

} // namespace kelvora
