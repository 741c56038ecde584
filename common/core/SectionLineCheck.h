#pragma once

#include "core/ByteReader.h"
#include "core/SaveResult.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kelvora {

// Whether the lines of a section file come back as they were written: a reader takes at
// most ByteReader::MaxLineBytes in one line read, its line end included, and reads the rest
// as the next line. Every section file writer checks its bytes here before they reach the
// disk, so a file is never saved as if it could hold what it cannot.
namespace SectionLineCheck {

// The most one content line may hold, so that it and its CR LF fit one line read.
inline constexpr std::size_t MaxContentBytes = ByteReader::MaxLineBytes - 2;

struct OverlongLine {
    // The marker of the section the line belongs to, such as "@studentlist@"; empty for a
    // line before the first marker.
    std::string marker;
    // The line's bytes without its line end.
    std::size_t bytes = 0;
};

// The first line of `fileBytes` (CR LF or LF line ends) longer than MaxContentBytes;
// nullopt when every line fits.
std::optional<OverlongLine> firstOverlongLine(std::string_view fileBytes);

// What the teacher reads when such a file is not saved: which part is too long, by how
// much, and what to shorten.
std::string refusal(const OverlongLine& line);

// Saves `fileBytes` atomically unless one of its lines is too long; the refusal is then
// the result's message and nothing is written.
SaveResult save(const std::string& path, std::string_view fileBytes);

} // namespace SectionLineCheck

} // namespace kelvora
