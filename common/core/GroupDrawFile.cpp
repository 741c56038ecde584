/*
 * Turns a group document into the bytes of its file and back. read() registers handlers for the
 * section markers, lets SectionFileReader run over the bytes, and afterwards checks what the
 * sections say against each other. The handlers share the document and one list of repairs, which
 * reaches the result only at the end. write() puts the sections out in a fixed order; load() and
 * save() add the file access around these two.
 */
#include "core/GroupDrawFile.h"

#include "core/DecimalNumber.h"
#include "core/FileIo.h"
#include "core/SectionFileReader.h"
#include "core/SectionFileWriter.h"
#include "core/StudentListBlock.h"
#include "core/TextSplit.h"

#include <algorithm>
#include <limits>
#include <set>

namespace kelvora {

SectionReadResult GroupDrawFile::read(std::string_view bytes, GroupDrawDocument& document, Reader reader)
{
    SectionFileReader file(Version);
    using Context = SectionFileReader::Context;
    // No block number exceeds the largest int, so for the runner the student list block can never
    // count as newer.
    const int studentBlockVersion = reader == Reader::Editor ? Version : std::numeric_limits<int>::max();
    std::vector<std::string> repairs;

    file.on("@studentlist@", [&](ByteReader& in, Context& context) {
        const auto block = StudentListBlock::read(in.readTextLine(), studentBlockVersion, document.students);
        context.messages.insert(context.messages.end(), block.messages.begin(), block.messages.end());
    });
    file.on("@setup@",
            [&](ByteReader& in, Context&) { document.settings = GroupSettings::fromLine(in.readTextLine(), repairs); });
    file.on("@sound@", [&](ByteReader& in, Context&) { document.music = MediaChoice::read(in); });
    file.on("@image@", [&](ByteReader& in, Context&) { document.picture = MediaChoice::read(in); });
    file.on("@rules@",
            [&](ByteReader& in, Context&) { document.rules = GroupRules::fromLine(in.readTextLine(), repairs); });
    file.on("@history@",
            [&](ByteReader& in, Context&) { document.history = GroupHistory::fromLine(in.readTextLine(), repairs); });
    file.on(PickRoundMarker,
            [&](ByteReader& in, Context&) { document.picked = pickRoundFromLine(in.readTextLine(), repairs); });
    file.onFileInformation(document.lastModified, document.description);

    auto result = file.read(bytes);
    // Taken only now, after every section was read, because a rules or history section may stand
    // before the student list it refers to.
    const int students = document.students.studentCount();
    const bool pickedBeyond = std::any_of(document.picked.begin(), document.picked.end(),
                                          [students](int p) { return p >= students; });
    // The two largestStudent() values count from 1 and the picks from 0, hence ">" here and ">="
    // above: with 30 students, position 30 is still valid, but pick 30 would be a 31st student.
    if (document.rules.largestStudent() > students || document.history.largestStudent() > students || pickedBeyond) {
        repairs.push_back("entries of students beyond the " + std::to_string(students) + " of the list dropped");
        document.studentsReplaced();
    }
    // This waits for the end as well, since the memory length comes from the rules section. With a
    // memory length of 0 the whole history goes.
    if (document.history.rounds.size() > static_cast<std::size_t>(document.rules.memoryLength)) {
        repairs.push_back("history cut to its newest " + std::to_string(document.rules.memoryLength) + " round(s)");
        document.history.keep(document.rules.memoryLength);
    }
    for (auto& repair : repairs)
        result.diagnose(std::move(repair));
    return result;
}

SectionReadResult GroupDrawFile::load(const std::string& path, GroupDrawDocument& document, Reader reader)
{
    const auto bytes = readFileBytes(path);
    // A file that cannot be opened leaves the document as it was, since no section has been read
    // yet.
    if (!bytes)
        return SectionReadResult::openFailed();
    return read(*bytes, document, reader);
}

std::string GroupDrawFile::write(const GroupDrawDocument& document, const CivilDate& lastModified)
{
    SectionFileWriter file;
    file.versionAndStudents(Version, document.students);
    file.marker("@setup@");
    file.rawLine(document.settings.fieldLine());
    file.marker("@sound@");
    file.rawLine(document.music.fieldLine());
    file.marker("@image@");
    file.rawLine(document.picture.fieldLine());
    file.marker("@rules@");
    file.rawLine(document.rules.line());
    file.marker("@history@");
    file.rawLine(document.history.line());
    if (!document.picked.empty()) {
        file.marker(PickRoundMarker);
        file.rawLine(pickRoundLine(document.picked));
    }
    return file.finishWithFileInformation(lastModified, document.description);
}

std::string GroupDrawFile::pickRoundLine(const std::vector<int>& picked)
{
    std::string line;
    // The file counts students from 1, the round from 0: {2, 11, 6} becomes "3;12;7;".
    for (const int p : picked)
        line += std::to_string(p + 1) + ';';
    return line;
}

std::vector<int> GroupDrawFile::pickRoundFromLine(std::string_view line, std::vector<std::string>& diagnostics)
{
    std::vector<int> picked;
    std::set<int> seen;
    int broken = 0;
    int repeated = 0;
    auto fields = splitText(line, ';');
    // The writer ends every entry with ";": the empty part after the last one is no entry.
    if (!fields.empty() && fields.back().empty())
        fields.pop_back();
    for (const auto field : fields) {
        // Text that is no plain number becomes 0 and so falls under the same test as a position
        // below 1. "3;x;3;0;5;" gives {2, 4}, with two broken picks and one repeated.
        const int position = isPlainNumber(field) ? readDecimalPrefix(field) : 0;
        if (position < 1)
            ++broken;
        else if (!seen.insert(position).second)
            ++repeated;
        else
            picked.push_back(position - 1);
    }
    if (broken > 0)
        diagnostics.push_back(std::to_string(broken) + " broken pick(s) dropped");
    if (repeated > 0)
        diagnostics.push_back(std::to_string(repeated) + " repeated pick(s) dropped");
    return picked;
}

int GroupDrawFile::fitHistoryToLine(GroupDrawDocument& document)
{
    int dropped = 0;
    // Rounds stand newest first, so pop_back() takes the oldest. The line is built anew on each
    // pass because rounds differ in length; an empty history ends the loop at the latest.
    while (!document.history.rounds.empty() && document.history.line().size() > SectionLineCheck::MaxContentBytes) {
        document.history.rounds.pop_back();
        ++dropped;
    }
    return dropped;
}

SaveResult GroupDrawFile::save(const std::string& path, const GroupDrawDocument& document,
                               const CivilDate& lastModified)
{
    return SectionLineCheck::save(path, write(document, lastModified));
}

} // namespace kelvora
