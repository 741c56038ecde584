#pragma once

#include "core/CivilDate.h"
#include "core/FileVersions.h"
#include "core/SaveResult.h"
#include "core/SectionReadResult.h"
#include "core/VoteDocument.h"

#include <string>
#include <string_view>

namespace kelvora {

// The vote file (.kve): version, student list, vote list, music, date, "none", description.
namespace VoteFile {

inline constexpr int Version = versions::DutyDrawAndVote;
inline constexpr const char* Filter = "Kelvora2 투표하기 파일(*.kve)|*.kve";
inline constexpr const char* Extension = "kve";

// The editor warns about a newer student list block or vote list block number; the runner
// takes both as they stand; the networked vote host takes the student list only for its
// roll of student numbers and reports nothing about it.
enum class Reader { Editor, Runner, Host };

// Reads the file into `document` without clearing it first: a section the file lacks
// leaves the document's value, a section that stands twice is read twice.
SectionReadResult read(std::string_view bytes, VoteDocument& document, Reader reader);
// read() on a file; one that cannot be opened gives the open error message.
SectionReadResult load(const std::string& path, VoteDocument& document, Reader reader);

// The whole file, CP949 with CR LF line ends, "@end@" last; `lastModified` is the date
// written (the editor sets it to today and shows it).
std::string write(const VoteDocument& document, const CivilDate& lastModified);
// Not saved when the file could not be written or when a line is too long for its readers
// (SectionLineCheck) or a vote text its readers would split; the message says which, and the earlier file stays.
SaveResult save(const std::string& path, const VoteDocument& document, const CivilDate& lastModified);

} // namespace VoteFile

} // namespace kelvora
