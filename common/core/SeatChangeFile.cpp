/*
 * Moves a seat change document between memory and the bytes of its file. read registers a handler
 * for each section and then runs the section reader, so document and result are filled while
 * file.read is under way. load puts the file access in front of that, and save hands the text from
 * write to SectionLineCheck. Writing and measuring share settingsLine, so setupLineBytes gives the
 * size of the line as it is written.
 */
#include "core/SeatChangeFile.h"

#include "core/Cp949.h"
#include "core/DecimalNumber.h"
#include "core/FileIo.h"
#include "core/FileMessages.h"
#include "core/FileVersions.h"
#include "core/SeatListBlock.h"
#include "core/SectionFileReader.h"
#include "core/SectionFileWriter.h"
#include "core/SectionLineCheck.h"
#include "core/StudentListBlock.h"

namespace kelvora {

namespace {

constexpr std::size_t SettingFieldLimit = 256;

// Returns how many settings the file's version carries.
int readSeatingSettings(ByteReader& in, int version, SeatingSettings& settings, SeatingRuleList& rules)
{
    // Each call consumes one field, so the order of the calls below is the field order of the
    // line.
    auto number = [&in] { return readDecimalPrefix(in.readField(SettingFieldLimit)); };
    settings.placementMethod = number();
    settings.placementOrder = number();
    settings.speed = number();
    settings.noGenderSeparation = number() != 0;
    settings.showNoteWhilePlacing = number() != 0;
    // For an older version the field is not read at all, and the setting keeps the value the
    // document came with.
    if (version > versions::DeskmateRuleAfter)
        settings.notNextToPreviousDeskmate = number() != 0;
    if (version > versions::SameSeatRuleAfter)
        settings.notOnSameSeatAgain = number() != 0;
    if (version > versions::HiddenSeatingAfter)
        settings.hidePreviousSeating = number() != 0;
    // The seating rules follow the eight settings; older files hold nothing there.
    const std::string rest = in.readTextLine();
    // The rest of the line is consumed for every version, but an older file leaves the rules empty
    // instead of keeping the document's earlier ones.
    rules = version > versions::HiddenSeatingAfter ? SeatingRuleList::fromFields(rest) : SeatingRuleList();
    // Tested from the highest count down: a version past SameSeatRuleAfter but not past
    // HiddenSeatingAfter carries 7.
    return version > versions::HiddenSeatingAfter ? 8
        : version > versions::SameSeatRuleAfter   ? 7
        : version > versions::DeskmateRuleAfter   ? 6
                                                  : 5;
}

// Writes all eight settings without a version test, because write always stamps the current
// Version. The rule fields follow directly, in the place where readSeatingSettings takes the rest
// of the line.
std::string settingsLine(const SeatingSettings& settings, const SeatingRuleList& rules)
{
    return FieldLine()
               .add(settings.placementMethod)
               .add(settings.placementOrder)
               .add(settings.speed)
               .addFlag(settings.noGenderSeparation)
               .addFlag(settings.showNoteWhilePlacing)
               .addFlag(settings.notNextToPreviousDeskmate)
               .addFlag(settings.notOnSameSeatAgain)
               .addFlag(settings.hidePreviousSeating)
               .bytes() +
        rules.fields();
}

void append(std::vector<std::string>& to, const std::vector<std::string>& messages)
{
    to.insert(to.end(), messages.begin(), messages.end());
}

} // namespace

SeatChangeFile::ReadResult SeatChangeFile::read(std::string_view bytes, SeatChangeDocument& document, Reader reader)
{
    ReadResult result;
    SectionFileReader file(Version);
    using Context = SectionFileReader::Context;
    const bool editor = reader == Reader::Editor;

    file.on("@studentlist@", [&](ByteReader& in, Context& context) {
        const std::string block = in.readTextLine();
        // The block is parsed for both readers; the runner drops the messages and keeps the text
        // instead.
        const auto read = StudentListBlock::read(block, Version, document.students);
        if (editor)
            append(context.messages, read.messages);
        else
            result.studentListText = block;
    });
    file.on("@seatlist@", [&](ByteReader& in, Context& context) {
        if (editor) {
            // The block gets a line of its own to parse, so it cannot run on into the assignment
            // line that is read next.
            append(context.messages, SeatListBlock::read(in.readTextLine(), Version, document.grid).messages);
            const bool intact = SeatAssignmentLine::readFrom(in, document.grid);
            // Skipped whether or not the assignments were intact, so that reading goes on at the
            // start of a line.
            in.skipRestOfLine();
            if (!intact)
                context.messages.emplace_back(messages::UnreadContent);
            return;
        }
        std::string seatText = in.readTextLine();
        // A separate statement, because two reads within one + expression could run in either
        // order and swap the lines.
        seatText += in.readTextLine();
        if (!readRunnerSeatText(seatText, document.grid))
            context.messages.emplace_back(messages::UnreadContent);
        // Moved only after parsing, which still looks at the string. Running readRunnerSeatText on
        // this text later repeats the same parse.
        result.seatText = std::move(seatText);
    });
    file.on("@sound@", [&](ByteReader& in, Context&) { document.music = MediaChoice::read(in); });
    file.on("@image@", [&](ByteReader& in, Context&) { document.picture = MediaChoice::read(in); });
    file.on("@setup@", [&](ByteReader& in, Context& context) {
        result.seatingSettingsRead = readSeatingSettings(in, context.version, document.settings, document.rules);
    });
    file.onFileInformation(document.lastModified, document.description);

    // The handlers hold references to locals of this function, so the reader has to run before the
    // return. Only the base part is assigned, which leaves the fields the handlers have set in the
    // result.
    static_cast<SectionReadResult&>(result) = file.read(bytes);
    return result;
}

SeatChangeFile::ReadResult SeatChangeFile::load(const std::string& path, SeatChangeDocument& document, Reader reader)
{
    const auto bytes = readFileBytes(path);
    if (!bytes) {
        ReadResult result;
        static_cast<SectionReadResult&>(result) = SectionReadResult::openFailed();
        return result;
    }
    return read(*bytes, document, reader);
}

bool SeatChangeFile::readRunnerSeatText(std::string_view seatText, SeatGrid& grid)
{
    ByteReader in(seatText);
    // Uses up the block's part of the joined text, so the assignments are read from where it ends.
    SeatListBlock::readFrom(in, grid);
    return SeatAssignmentLine::readFrom(in, grid);
}

// The date written is the parameter; document.lastModified is not used.
std::string SeatChangeFile::write(const SeatChangeDocument& document, const CivilDate& lastModified)
{
    SectionFileWriter file;
    file.versionAndStudents(Version, document.students);
    file.marker("@seatlist@");
    file.rawLine(SeatListBlock::write(document.grid, Version));
    file.rawLine(SeatAssignmentLine::write(document.grid));
    file.marker("@sound@");
    file.rawLine(document.music.fieldLine());
    file.marker("@image@");
    file.rawLine(document.picture.fieldLine());
    file.marker("@setup@");
    file.rawLine(settingsLine(document.settings, document.rules));
    return file.finishWithFileInformation(lastModified, document.description);
}

std::size_t SeatChangeFile::setupLineBytes(const SeatingSettings& settings, const SeatingRuleList& rules)
{
    return settingsLine(settings, rules).size();
}

int SeatChangeFile::fitMemoryToLine(SeatChangeDocument& document)
{
    int dropped = 0;
    // The whole line is measured again after each drop. If it fits after two of three seatings are
    // gone, one stays and 2 is returned. Nothing but the memory is dropped, so the line can still
    // be too long once that is empty.
    while (!document.rules.memory.empty() && setupLineBytes(document.settings, document.rules) > SetupLineLimit) {
        document.rules.memory.pop_back();
        ++dropped;
    }
    return dropped;
}

SaveResult SeatChangeFile::save(const std::string& path, const SeatChangeDocument& document,
                                const CivilDate& lastModified)
{
    return SectionLineCheck::save(path, write(document, lastModified));
}

} // namespace kelvora
