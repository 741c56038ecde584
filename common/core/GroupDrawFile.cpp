#include "core/GroupDrawFile.h"

#include "core/FileIo.h"
#include "core/SectionFileReader.h"
#include "core/SectionFileWriter.h"
#include "core/StudentListBlock.h"

#include <limits>

namespace kelvora {

SectionReadResult GroupDrawFile::read(std::string_view bytes, GroupDrawDocument& document, Reader reader)
{
    SectionFileReader file(Version);
    using Context = SectionFileReader::Context;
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
    file.onFileInformation(document.lastModified, document.description);

    auto result = file.read(bytes);
    const int students = document.students.studentCount();
    if (document.rules.largestStudent() > students || document.history.largestStudent() > students) {
        repairs.push_back("entries of students beyond the " + std::to_string(students) + " of the list dropped");
        document.studentsReplaced();
    }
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
    return file.finishWithFileInformation(lastModified, document.description);
}

int GroupDrawFile::fitHistoryToLine(GroupDrawDocument& document)
{
    int dropped = 0;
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
