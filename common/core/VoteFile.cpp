#include "VoteFile.h"

#include "Cp949.h"
#include "FileIo.h"
#include "FileMessages.h"
#include "SectionFileReader.h"
#include "SectionFileWriter.h"
#include "StudentListBlock.h"

#include <algorithm>
#include <limits>

namespace kelvora {
namespace {

// A line end inside the description would end its line early and break the file.
std::string oneLine(std::string text)
{
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return text;
}

} // namespace

SectionReadResult VoteFile::read(std::string_view bytes, VoteDocument& document, Reader reader)
{
    SectionFileReader file(Version);
    const bool checksBlocks = reader == Reader::Editor;

    file.on("@studentlist@", [&](ByteReader& in, SectionFileReader::Context& context) {
        const std::string line = in.readTextLine();
        if (reader == Reader::Host)
            return;
        const int ownBlockVersion = checksBlocks ? Version : std::numeric_limits<int>::max();
        const auto block = StudentListBlock::read(line, ownBlockVersion, document.students);
        context.messages.insert(context.messages.end(), block.messages.begin(), block.messages.end());
    });
    file.on("@electlist@", [&](ByteReader& in, SectionFileReader::Context& context) {
        const int blockNumber = document.votes.readLine(in.readTextLine());
        if (checksBlocks && blockNumber > Version)
            context.messages.emplace_back(messages::NewerBlock);
    });
    file.on("@sound@", [&](ByteReader& in, SectionFileReader::Context&) {
        document.music = MediaChoice::read(in);
    });
    file.on("@lastmodify@", [&](ByteReader& in, SectionFileReader::Context&) {
        document.lastModified = cp949::toUtf8(in.readTextLine());
    });
    file.on("@lastseat@", [&](ByteReader& in, SectionFileReader::Context&) {
        in.readTextLine();
    });
    file.on("@information@", [&](ByteReader& in, SectionFileReader::Context&) {
        document.description = cp949::toUtf8(in.readTextLine());
    });

    return file.read(bytes);
}

SectionReadResult VoteFile::load(const std::string& path, VoteDocument& document, Reader reader)
{
    const auto bytes = readFileBytes(path);
    if (!bytes)
        return SectionReadResult::openFailed();
    return read(*bytes, document, reader);
}

std::string VoteFile::write(const VoteDocument& document, const CivilDate& lastModified)
{
    SectionFileWriter file;
    file.marker("@version@");
    file.rawLine(std::to_string(Version));
    file.marker("@studentlist@");
    file.rawLine(StudentListBlock::write(document.students, Version));
    file.marker("@electlist@");
    file.rawLine(document.votes.line());
    file.marker("@sound@");
    file.rawLine(document.music.fieldLine());
    file.marker("@lastmodify@");
    file.rawLine(lastModified.stored());
    file.marker("@lastseat@");
    file.rawLine(LastSeatText);
    file.marker("@information@");
    file.textLine(oneLine(document.description));
    return file.finish();
}

bool VoteFile::save(const std::string& path, const VoteDocument& document, const CivilDate& lastModified)
{
    return saveFileAtomically(path, write(document, lastModified));
}

} // namespace kelvora
