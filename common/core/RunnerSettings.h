#pragma once

#include <string>
#include <string_view>

namespace kelvora {

// The duty draw and vote runners' settings file: two flag characters, sounds off and
// window mode, with nothing between or after them.
struct RunnerSettings {
    static constexpr const char* DutyDrawFileName = "setup_dang.vtd";
    static constexpr const char* VoteFileName = "setup_elect.vtd";

    bool soundsOff = false;
    bool windowMode = false;

    bool operator==(const RunnerSettings&) const = default;

    // Any character but "0" sets a flag, and so does a character the file does not have.
    static RunnerSettings read(std::string_view bytes);
    // Both flags unset when the file cannot be read.
    static RunnerSettings load(const std::string& path);

    std::string write() const;
    // False when the file could not be written; the earlier file then stays.
    bool save(const std::string& path) const;
};

} // namespace kelvora
