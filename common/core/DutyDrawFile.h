#pragma once

#include "core/CivilDate.h"
#include "core/DutyDrawDocument.h"
#include "core/FileVersions.h"
#include "core/SaveResult.h"
#include "core/SectionReadResult.h"

#include <string>
#include <string_view>

namespace kelvora {

// The duty draw file (.kvt): version, student list, duty list, music, picture, the
// no-repeat option, date, "none", description.
namespace DutyDrawFile {

inline constexpr int Version = versions::DutyDrawAndVote;
inline constexpr const char* Filter = "Kelvora2 당번정하기 파일(*.kvt)|*.kvt";
inline constexpr const char* Extension = "kvt";
inline constexpr std::size_t SetupFieldLimit = 256;

// The editor warns about a newer student list block and, once the file is read, ties
// every duty to the student list (DutyList::rebuildStudents); the runner takes both
// blocks as they stand.
enum class Reader { Editor, Runner };

// Reads the file into `document` without clearing it first: a section the file lacks
// leaves the document's value, a section that stands twice is read twice.
SectionReadResult read(std::string_view bytes, DutyDrawDocument& document, Reader reader);
// read() on a file; one that cannot be opened gives the open error message.
SectionReadResult load(const std::string& path, DutyDrawDocument& document, Reader reader);

// The whole file, CP949 with CR LF line ends, "@end@" last; `lastModified` is the date
// written (the program sets it to today and shows it).
std::string write(const DutyDrawDocument& document, const CivilDate& lastModified);
// Not saved when the file could not be written or when a line is too long for its readers
// (SectionLineCheck); the message says which, and the earlier file stays.
SaveResult save(const std::string& path, const DutyDrawDocument& document, const CivilDate& lastModified);

} // namespace DutyDrawFile

} // namespace kelvora
