#pragma once

#include "core/CivilDate.h"
#include "core/FileVersions.h"
#include "core/SaveResult.h"
#include "core/SeatChangeDocument.h"
#include "core/SectionLineCheck.h"
#include "core/SectionReadResult.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

// The seat change file (.kvc): version, student list, seat list block and seat assignment
// line, music, picture, seating settings, date, "none", description.
namespace SeatChangeFile {

inline constexpr int Version = versions::SeatChange;
inline constexpr const char* Filter = "Kelvora2 자리바꾸기 파일(*.kvc)|*.kvc";
inline constexpr const char* Extension = "kvc";

// The editor warns about student and seat blocks newer than its own version; the runner
// reads them without comparing, and keeps their text to restore the opened file later.
enum class Reader { Editor, Runner };

struct ReadResult : SectionReadResult {
    // How many of the eight seating settings the last "@setup@" held for its version.
    int seatingSettingsRead = 0;
    // Runner only, as read from the last of each section (CP949): the student list block,
    // and the two "@seatlist@" lines joined without line ends.
    std::optional<std::string> studentListText;
    std::optional<std::string> seatText;
};

// Reads the file into `document` without clearing it first: a section the file lacks
// leaves the document's value, a section that stands twice is read twice.
ReadResult read(std::string_view bytes, SeatChangeDocument& document, Reader reader);
// read() on a file; one that cannot be opened gives the open error message.
ReadResult load(const std::string& path, SeatChangeDocument& document, Reader reader);

// The runner's way back to the opened file: the seat grid again from ReadResult::seatText.
// False when its assignment part is damaged.
bool readRunnerSeatText(std::string_view seatText, SeatGrid& grid);

// The whole file, CP949 with CR LF line ends, "@end@" last; `lastModified` is the date
// written (the program sets it to today and shows it).
std::string write(const SeatChangeDocument& document, const CivilDate& lastModified);
// The "@setup@" content line holds the eight settings and the seating rules; it fits the
// file while it is at most SetupLineLimit bytes.
inline constexpr std::size_t SetupLineLimit = SectionLineCheck::MaxContentBytes;
std::size_t setupLineBytes(const SeatingSettings& settings, const SeatingRuleList& rules);
// Drops the document's oldest remembered seatings until its "@setup@" line fits, so that a
// runner's save after a seat change is never refused for the seatings it remembers; returns
// how many went.
int fitMemoryToLine(SeatChangeDocument& document);

// Not saved when the file could not be written or when a line is too long for its readers
// (SectionLineCheck); the message says which, and the earlier file stays.
SaveResult save(const std::string& path, const SeatChangeDocument& document, const CivilDate& lastModified);

} // namespace SeatChangeFile

} // namespace kelvora
