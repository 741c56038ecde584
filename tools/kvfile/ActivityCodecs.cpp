/*
 * Turns four kinds of file into JSON and back. A dump function reads the bytes and fills the
 * output object; a build function takes the members it knows from the JSON and gives the file's
 * bytes, or nullopt. While building, errors gather in the JsonInput and are tested once, just
 * before writing, so a document with a bad member is not written. For duty draw and vote files a
 * section's member appears in the JSON when the reader reports that section. A student list file
 * takes another path: its cells are streamed out on a dump and written from the packed table on a
 * build.
 */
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

// The list gets its full size first, because setCell addresses a row and a column. forEachCell
// also visits the padding of short rows, so rows of 2 and 3 cells fill a 2 by 3 list.
DutyList dutiesFromTable(const CellTable& table)
{
    DutyList duties(static_cast<int>(table.rowCount()), static_cast<int>(table.columnCount()));
    table.forEachCell([&duties](std::size_t row, std::size_t column, std::string cell) {
        duties.setCell(static_cast<int>(row), static_cast<int>(column), std::move(cell));
    });
    return duties;
}

// The cells of a student list file as its reader reads them, decoded one at a time.
class StudentListCells : public CellRows {
public:
    explicit StudentListCells(std::string_view bytes) : cells_(bytes, StudentListReaderVersion) { }

    const StudentListBlock::ReadResult& result() const { return cells_.result(); }
    std::size_t rowCount() const override { return static_cast<std::size_t>(cells_.rows()); }
    std::size_t columnCount() const override { return static_cast<std::size_t>(cells_.columns()); }

    // The view points into cell_, so the next call overwrites it. Once the reader has no further
    // cell the result is empty text.
    std::string_view nextCell() override
    {
        const auto read = cells_.next();
        if (!read)
            return {};
        // Decoded into the same buffer every time, which only grows.
        const std::size_t room = read->size() * cp949::Decoder::MaxUtf8PerByte;
        // toUtf8 gets a bare pointer, so room for the worst case must exist beforehand. The view
        // is cut to the length it returns, which hides what a longer earlier cell left behind.
        if (cell_.size() < room)
            cell_.resize(room);
        return std::string_view(cell_.data(), decoder_.toUtf8(*read, cell_.data()));
    }

private:
    StudentListBlock::CellReader cells_;
    cp949::Decoder decoder_;
    std::string cell_;
};

// The version is left out when none was read, so the JSON does not show a default as if it came
// from the file.
void addSectionHead(const SectionReadResult& result, Json& out)
{
    out["messages"] = messagesToJson(result.messages);
    out["diagnostics"] = messagesToJson(result.diagnostics);
    if (result.versionRead)
        out["version"] = result.version;
}

// Tested by section, not by empty text: a section that is there but empty still gives its member.
void addDateAndDescription(const SectionReadResult& result, const std::string& lastModified,
                           const std::string& description, Json& out)
{
    if (result.has("@lastmodify@"))
        out["lastmodify"] = lastModified;
    if (result.has("@information@"))
        out["information"] = description;
}

// A missing member gives the fallback. The text may hold ";" because it is not checked as a field,
// but a line end is refused, and it must stay below the reader's line limit.
std::string descriptionFromJson(JsonInput& in, const std::string& fallback)
{
    std::string description = in.text("information", fallback);
    checkStorable(description, "\"information\"", ByteReader::MaxLineBytes - 1, false, in);
    return description;
}

} // namespace

void dumpStudentListFile(std::string_view bytes, ReaderChoice, Json& out, CellStreams& streams)
{
    // A .kvl has no line limit: its cells are printed as they are read, never held all at
    // once, so a file of any size prints in memory of about its own size.
    auto cells = std::make_unique<StudentListCells>(bytes);
    // Messages and version are taken while cells still owns the reader; the move into streams
    // below leaves it null.
    out["messages"] = messagesToJson(cells->result().messages);
    out["version"] = cells->result().version;
    // The null keeps the member's place in the object. Its cells come from the stream under the
    // same key, so the two names must stay equal.
    out["students"] = nullptr;
    streams["students"] = std::move(cells);
}

std::optional<std::string> buildStudentListFile(JsonInput& in, const CivilDate&)
{
    // The messages a dump puts out are accepted here but not read, so dumped JSON can be built
    // again without removing them.
    in.allowOnly({"kind", "messages", "diagnostics", "version", "students"});
    const int version = in.integer("version", StudentListWriterVersion);
    // The block is written straight from the table: a list of any size is never held as a
    // StudentList.
    const CellTable* students = in.table("students");
    if (!in.ok())
        return std::nullopt;
    // Without a table the list of a new document is written, with the same version number.
    return students ? students->block(version) : StudentListBlock::write(StudentList::newDocument(), version);
}

// Members of sections the reader did not report are left out, so the defaults in the document do
// not reach the JSON.
void dumpDutyDrawFile(std::string_view bytes, ReaderChoice reader, Json& out, CellStreams&)
{
    DutyDrawDocument document;
    const auto result = DutyDrawFile::read(
        bytes, document, reader == ReaderChoice::Editor ? DutyDrawFile::Reader::Editor : DutyDrawFile::Reader::Runner);
    addSectionHead(result, out);
    if (result.has("@studentlist@"))
        out["students"] = studentsToJson(document.students);
    if (result.has("@danglist@"))
        out["duties"] = dutiesToJson(document.duties);
    if (result.has("@sound@"))
        out["sound"] = mediaToJson(document.music);
    if (result.has("@image@"))
        out["image"] = mediaToJson(document.picture);
    // The flag is put out as an array of one number: noRepeat set gives [1], otherwise [0].
    // buildDutyDrawFile expects the same shape.
    if (result.has("@setup@")) {
        Json setup = Json::array();
        setup.push_back(document.noRepeat ? 1 : 0);
        out["setup"] = std::move(setup);
    }
    addDateAndDescription(result, document.lastModified, document.description, out);
}

// The document starts with its defaults, and a member missing from the JSON leaves its part at
// them. "version" is accepted but not used: the writer gets just the document and the date.
std::optional<std::string> buildDutyDrawFile(JsonInput& in, const CivilDate& today)
{
    in.allowOnly({"kind", "messages", "diagnostics", "version", "students", "duties", "sound", "image", "setup",
                  "lastmodify", "information"});
    DutyDrawDocument document;
    if (const CellTable* students = in.table("students"))
        document.students = studentsFromTable(*students);
    if (const CellTable* duties = in.table("duties"))
        document.duties = dutiesFromTable(*duties);
    if (const Json* sound = in.get("sound"))
        document.music = mediaFromJson(*sound, "sound", in);
    if (const Json* image = in.get("image"))
        document.picture = mediaFromJson(*image, "image", in);
    if (const Json* setup = in.get("setup")) {
        // The size is tested before front() is used, which an empty array does not allow. So [1]
        // is read, while [] and [0, 1] are refused.
        if (!setup->is_array() || setup->size() != 1)
            in.fail("\"setup\" must be an array of one flag (no-repeat)");
        else
            document.noRepeat = in.flagValue(setup->front(), "setup", false);
    }
    // Without a date in the JSON the file is stamped with the caller's day.
    const CivilDate date = in.date("lastmodify").value_or(today);
    document.description = descriptionFromJson(in, document.description);
    if (!in.ok())
        return std::nullopt;
    return DutyDrawFile::write(document, date);
}

// Works as dumpDutyDrawFile does, with the votes under their own section; a reader choice other
// than Editor reads as the runner.
void dumpVoteFile(std::string_view bytes, ReaderChoice reader, Json& out, CellStreams&)
{
    VoteDocument document;
    const auto result = VoteFile::read(
        bytes, document, reader == ReaderChoice::Editor ? VoteFile::Reader::Editor : VoteFile::Reader::Runner);
    addSectionHead(result, out);
    if (result.has("@studentlist@"))
        out["students"] = studentsToJson(document.students);
    if (result.has("@electlist@"))
        out["votes"] = votesToJson(document.votes);
    if (result.has("@sound@"))
        out["sound"] = mediaToJson(document.music);
    addDateAndDescription(result, document.lastModified, document.description, out);
}

// The member names match those of dumpVoteFile; a name added there must be added to this list too,
// or its output no longer builds.
std::optional<std::string> buildVoteFile(JsonInput& in, const CivilDate& today)
{
    in.allowOnly(
        {"kind", "messages", "diagnostics", "version", "students", "votes", "sound", "lastmodify", "information"});
    VoteDocument document;
    if (const CellTable* students = in.table("students"))
        document.students = studentsFromTable(*students);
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

// The result is not split into reported sections, so the members are put out whatever was read,
// with the defaults of VoteResult where nothing was.
void dumpVoteResultFile(std::string_view bytes, ReaderChoice, Json& out, CellStreams&)
{
    VoteResult result;
    const auto read = VoteResultFile::read(bytes, result);
    out["messages"] = messagesToJson(read.messages);
    out["version"] = read.formatNumber;
    out["date"] = result.date;
    out["votes"] = votesToJson(result.votes);
    out["tallies"] = talliesToJson(result.tallies);
}

// The day stands under "date" here, not "lastmodify", and falls back to today in the same way.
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
