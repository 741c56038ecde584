#pragma once

#include "core/CivilDate.h"
#include "kvfile/CellRows.h"
#include "kvfile/FileKind.h"
#include "kvfile/JsonInput.h"
#include "kvfile/JsonValue.h"

#include <optional>
#include <string>
#include <string_view>

namespace kelvora::kvfile {

enum class ReaderChoice { Editor, Runner };

// How kvfile reads and writes one kind of file through the suite's own readers and
// writers.
struct KindCodec {
    // Adds the keys of what the reader read to `out`, which already holds "kind". Any
    // bytes give an object. A table too big to hold as values is left in `streams`, read
    // from `bytes` as it is printed, and stands in `out` as null.
    void (*dump)(std::string_view bytes, ReaderChoice reader, Json& out, CellStreams& streams);
    // The file's bytes from the keys; a missing key takes the editor's new-document value
    // and a missing date is `today`. nullopt when `in` recorded an error.
    std::optional<std::string> (*build)(JsonInput& in, const CivilDate& today);
};

KindCodec codecFor(FileKind kind);

// The codecs, by group.
void dumpStudentListFile(std::string_view bytes, ReaderChoice reader, Json& out, CellStreams& streams);
std::optional<std::string> buildStudentListFile(JsonInput& in, const CivilDate& today);
void dumpDutyDrawFile(std::string_view bytes, ReaderChoice reader, Json& out, CellStreams& streams);
std::optional<std::string> buildDutyDrawFile(JsonInput& in, const CivilDate& today);
void dumpVoteFile(std::string_view bytes, ReaderChoice reader, Json& out, CellStreams& streams);
std::optional<std::string> buildVoteFile(JsonInput& in, const CivilDate& today);
void dumpVoteResultFile(std::string_view bytes, ReaderChoice reader, Json& out, CellStreams& streams);
std::optional<std::string> buildVoteResultFile(JsonInput& in, const CivilDate& today);

void dumpGroupFile(std::string_view bytes, ReaderChoice reader, Json& out, CellStreams& streams);
std::optional<std::string> buildGroupFile(JsonInput& in, const CivilDate& today);

void dumpSeatChangeFile(std::string_view bytes, ReaderChoice reader, Json& out, CellStreams& streams);
std::optional<std::string> buildSeatChangeFile(JsonInput& in, const CivilDate& today);
void dumpSeatPlanFile(std::string_view bytes, ReaderChoice reader, Json& out, CellStreams& streams);
std::optional<std::string> buildSeatPlanFile(JsonInput& in, const CivilDate& today);

void dumpSeatScreenSettings(std::string_view bytes, ReaderChoice reader, Json& out, CellStreams& streams);
std::optional<std::string> buildSeatScreenSettings(JsonInput& in, const CivilDate& today);
void dumpRunnerSettings(std::string_view bytes, ReaderChoice reader, Json& out, CellStreams& streams);
std::optional<std::string> buildRunnerSettings(JsonInput& in, const CivilDate& today);
void dumpLauncherSettings(std::string_view bytes, ReaderChoice reader, Json& out, CellStreams& streams);
std::optional<std::string> buildLauncherSettings(JsonInput& in, const CivilDate& today);

} // namespace kelvora::kvfile
