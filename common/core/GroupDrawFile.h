#pragma once

#include "core/CivilDate.h"
#include "core/FileVersions.h"
#include "core/GroupDrawDocument.h"
#include "core/SaveResult.h"
#include "core/SectionLineCheck.h"
#include "core/SectionReadResult.h"

#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

// The group file (.kvg): version, student list, group settings, music, picture, rules,
// history, the pick round (only while it holds a pick), date, "none", description.
namespace GroupDrawFile {

inline constexpr int Version = versions::Groups;
inline constexpr const char* Filter = "Kelvora2 모둠 정하기 파일(*.kvg)|*.kvg";
inline constexpr const char* Extension = "kvg";
// The pick-one round's section: one line of list positions, each ending with ";"
// ("3;12;7;"). A file without picks has no such section, so its bytes stay as they were.
inline constexpr const char* PickRoundMarker = "@pickround@";

// The editor warns about a student list block newer than its own version; the runner takes
// it as it stands.
enum class Reader { Editor, Runner };

// Reads the file into `document` without clearing it first: a section the file lacks
// leaves the document's value, a section that stands twice is read twice. Once every
// section is read, rules, history and pick round entries of students beyond the list go
// and the history keeps its newest M rounds; each repair is a diagnostic.
SectionReadResult read(std::string_view bytes, GroupDrawDocument& document, Reader reader);
// read() on a file; one that cannot be opened gives the open error message.
SectionReadResult load(const std::string& path, GroupDrawDocument& document, Reader reader);

// The whole file, CP949 with CR LF line ends, "@end@" last; `lastModified` is the date
// written (the program sets it to today and shows it).
std::string write(const GroupDrawDocument& document, const CivilDate& lastModified);

// The history is one content line; it fits the file while it is at most
// SectionLineCheck::MaxContentBytes. Drops the oldest rounds until it fits, so that a
// runner's save is never refused for what it remembers; returns how many went.
int fitHistoryToLine(GroupDrawDocument& document);

// The content line of "@pickround@" for 0-based positions, and what a reader makes of one:
// broken, repeated and non-positive entries are dropped, each kind with a diagnostic.
std::string pickRoundLine(const std::vector<int>& picked);
std::vector<int> pickRoundFromLine(std::string_view line, std::vector<std::string>& diagnostics);

// Not saved when the file could not be written or when a line is too long for its readers
// (SectionLineCheck); the message says which, and the earlier file stays.
SaveResult save(const std::string& path, const GroupDrawDocument& document, const CivilDate& lastModified);

} // namespace GroupDrawFile

} // namespace kelvora
