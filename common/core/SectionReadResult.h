#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace kelvora {

// What reading one section file gave besides the data: whether it could be opened, its
// version, the texts to show in order, and which sections were found.
struct SectionReadResult {
    // False when the file could not be opened; the data are then untouched.
    bool opened = true;
    int version = 0;
    bool versionRead = false;
    std::vector<std::string> messages;
    // Beside the teacher's messages, what could not be read and where (unknown line
    // "@foo@" after "@studentlist@"), for kvfile and tests; never shown in a window. Short.
    std::vector<std::string> diagnostics;
    static constexpr std::size_t MaxDiagnostics = 20;
    void diagnose(std::string text);
    // Markers such as "@danglist@" whose content was read, "@version@" included.
    std::set<std::string> sections;

    bool has(const std::string& marker) const { return sections.count(marker) > 0; }

    // A file that could not be opened: the open error and nothing else.
    static SectionReadResult openFailed();
};

} // namespace kelvora
