#include "core/Cp949.h"
#include "core/DutyDrawFile.h"
#include "core/StudentListBlock.h"
#include "core/VoteFile.h"
#include "core/VoteResultFile.h"
#include "kvfile/DocumentJson.h"
#include "kvfile/KindCodec.h"

#include "core/FileVersions.h"

#include <memory>

namespace kelvora::kvfile {
namespace {

// The seat change editor's version: a list any of the three editors wrote reads without
// a newer-version message.
constexpr int StudentListReaderVersion = versions::SeatChange;
// The duty draw and vote editors' version, which every editor reads without a message.
constexpr int StudentListWriterVersion = versions::DutyDrawAndVote;

DutyList dutiesFromJson(const Json& value, JsonInput& in)
{
    const CellRows rows = rowsFromJson(value, "duties", in);
    DutyList duties(static_cast<int>(rows.size()), rows.empty() ? 0 : static_cast<int>(rows.front().size()));
    for (std::size_t row = 0; row < rows.size(); ++row)
        for (std::size_t column = 0; column < rows[row].size(); ++column)
            duties.setCell(static_cast<int>(row), static_cast<int>(column), rows[row][column]);
    return duties;
}

void addSectionHead(const SectionReadResult& result, Json& out)
{
    out.set("messages", messagesToJson(result.messages));
    out.set("diagnostics", messagesToJson(result.diagnostics));
    if (result.versionRead)
        out.set("version", result.version);
}

void addDateAndDescription(const SectionReadResult& result, const std::string& lastModified,
                           const std::string& description, Json& out)
{
    if (result.has("@lastmodify@"))
        out.set("lastmodify", lastModified);
    if (result.has("@information@"))
        out.set("information", description);
}

std::string descriptionFromJson(JsonInput& in, const std::string& fallback)
{
    std::string description = in.text("information", fallback);
    checkStorable(description, "\"information\"", ByteReader::MaxLineBytes - 1, false, in);
    return description;
}

} // namespace

void dumpStudentListFile(std::string_view bytes, ReaderChoice, Json& out)
{
    // A .kvl has no line limit: its cells are printed as they are read, never held all at
    // once, so a file of any size prints in memory of about its own size.
    auto cells = std::make_shared<StudentListBlock::CellReader>(bytes, StudentListReaderVersion);
    out.set("messages", messagesToJson(cells->result().messages));
    out.set("version", cells->result().version);
    auto decoder = std::make_shared<cp949::Decoder>();
    const auto rows = static_cast<std::size_t>(cells->rows());
    const auto columns = static_cast<std::size_t>(cells->columns());
    out.set("students", Json::rows(rows, columns, [cells, decoder](std::string& cell) {
                const auto read = cells->next();
                cell = read ? decoder->toUtf8(*read) : std::string();
            }));
}

std::optional<std::string> buildStudentListFile(JsonInput& in, const CivilDate&)
{
    in.allowOnly({"kind", "messages", "diagnostics", "version", "students"});
    const int version = in.integer("version", StudentListWriterVersion);
    StudentList list = StudentList::newDocument();
    if (const Json* students = in.get("students"))
        list = studentsFromJson(*students, in);
    if (!in.ok())
        return std::nullopt;
    return StudentListBlock::write(list, version);
}

void dumpDutyDrawFile(std::string_view bytes, ReaderChoice reader, Json& out)
{
    DutyDrawDocument document;
    const auto result = DutyDrawFile::read(
        bytes, document, reader == ReaderChoice::Editor ? DutyDrawFile::Reader::Editor : DutyDrawFile::Reader::Runner);
    addSectionHead(result, out);
    if (result.has("@studentlist@"))
        out.set("students", studentsToJson(document.students));
    if (result.has("@danglist@"))
        out.set("duties", dutiesToJson(document.duties));
    if (result.has("@sound@"))
        out.set("sound", mediaToJson(document.music));
    if (result.has("@image@"))
        out.set("image", mediaToJson(document.picture));
    if (result.has("@setup@")) {
        Json setup = Json::array();
        setup.push(document.noRepeat ? 1 : 0);
        out.set("setup", std::move(setup));
    }
    addDateAndDescription(result, document.lastModified, document.description, out);
}

std::optional<std::string> buildDutyDrawFile(JsonInput& in, const CivilDate& today)
{
    in.allowOnly({"kind", "messages", "diagnostics", "version", "students", "duties", "sound", "image", "setup",
                  "lastmodify", "information"});
    DutyDrawDocument document;
    if (const Json* students = in.get("students"))
        document.students = studentsFromJson(*students, in);
    if (const Json* duties = in.get("duties"))
        document.duties = dutiesFromJson(*duties, in);
    if (const Json* sound = in.get("sound"))
        document.music = mediaFromJson(*sound, "sound", in);
    if (const Json* image = in.get("image"))
        document.picture = mediaFromJson(*image, "image", in);
    if (const Json* setup = in.get("setup")) {
        if (!setup->isArray() || setup->items().size() != 1)
            in.fail("\"setup\" must be an array of one flag (no-repeat)");
        else
            document.noRepeat = in.flagValue(setup->items().front(), "setup", false);
    }
    const CivilDate date = in.date("lastmodify").value_or(today);
    document.description = descriptionFromJson(in, document.description);
    if (!in.ok())
        return std::nullopt;
    return DutyDrawFile::write(document, date);
}

void dumpVoteFile(std::string_view bytes, ReaderChoice reader, Json& out)
{
    VoteDocument document;
    const auto result = VoteFile::read(
        bytes, document, reader == ReaderChoice::Editor ? VoteFile::Reader::Editor : VoteFile::Reader::Runner);
    addSectionHead(result, out);
    if (result.has("@studentlist@"))
        out.set("students", studentsToJson(document.students));
    if (result.has("@electlist@"))
        out.set("votes", votesToJson(document.votes));
    if (result.has("@sound@"))
        out.set("sound", mediaToJson(document.music));
    addDateAndDescription(result, document.lastModified, document.description, out);
}

std::optional<std::string> buildVoteFile(JsonInput& in, const CivilDate& today)
{
    in.allowOnly(
        {"kind", "messages", "diagnostics", "version", "students", "votes", "sound", "lastmodify", "information"});
    VoteDocument document;
    if (const Json* students = in.get("students"))
        document.students = studentsFromJson(*students, in);
    if (const Json* votes = in.get("votes"))
        document.votes = votesFromJson(*votes, in);
    if (const Json* sound = in.get("sound"))
        document.music = mediaFromJson(*sound, "sound", in);
    const CivilDate date = in.date("lastmodify").value_or(today);
    document.description = descriptionFromJson(in, document.description);
    if (!in.ok())
        return std::nullopt;
    return VoteFile::write(document, date);
}

void dumpVoteResultFile(std::string_view bytes, ReaderChoice, Json& out)
{
    VoteResult result;
    const auto read = VoteResultFile::read(bytes, result);
    out.set("messages", messagesToJson(read.messages));
    out.set("version", read.formatNumber);
    out.set("date", result.date);
    out.set("votes", votesToJson(result.votes));
    out.set("tallies", talliesToJson(result.tallies));
}

std::optional<std::string> buildVoteResultFile(JsonInput& in, const CivilDate& today)
{
    in.allowOnly({"kind", "messages", "diagnostics", "version", "date", "votes", "tallies"});
    VoteResult result;
    if (const Json* votes = in.get("votes"))
        result.votes = votesFromJson(*votes, in);
    if (const Json* tallies = in.get("tallies"))
        result.tallies = talliesFromJson(*tallies, in);
    const CivilDate date = in.date("date").value_or(today);
    if (!in.ok())
        return std::nullopt;
    return VoteResultFile::write(result, date);
}

} // namespace kelvora::kvfile
