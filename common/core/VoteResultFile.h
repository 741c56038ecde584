#pragma once

#include "core/CivilDate.h"
#include "core/FileVersions.h"
#include "core/SaveResult.h"
#include "core/VoteResult.h"

#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

// The vote result file (.kvr): one line of 122 fields, no line end. Format number, date,
// nine reserved fields, then the vote list's fields and the fifty tallies.
namespace VoteResultFile {

inline constexpr int FormatNumber = versions::DutyDrawAndVote;
inline constexpr const char* Filter = "Kelvora2 투표 결과 파일(*.kvr)|*.kvr";
inline constexpr const char* Extension = "kvr";
inline constexpr std::size_t HeadFieldLimit = 127;
// The reserved fields are stepped over by their byte count, so writers emit exactly "0;"
// nine times.
inline constexpr std::size_t ReservedBytes = 18;
inline constexpr std::size_t TallyFieldLimit = 8;

struct ReadResult {
    // False when the file could not be opened; the result is then untouched.
    bool opened = true;
    int formatNumber = 0;
    std::vector<std::string> messages;
};

// Reads every field into `result`. A newer format number is reported and reading goes on.
ReadResult read(std::string_view bytes, VoteResult& result);
// read() on a file; one that cannot be opened is no message, only opened = false.
ReadResult load(const std::string& path, VoteResult& result);

// The whole file, CP949; `date` is the save date written.
std::string write(const VoteResult& result, const CivilDate& date);
// False when the file could not be written; the earlier file then stays.
SaveResult save(const std::string& path, const VoteResult& result, const CivilDate& date);

} // namespace VoteResultFile

} // namespace kelvora
