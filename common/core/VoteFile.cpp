/*
 * Turns a vote document into the bytes of a section file and back. Reading registers one handler
 * per section marker, each filling its part of the caller's document, and then runs the parse over
 * the bytes. Writing emits the sections in a fixed order. Loading and saving wrap file access
 * around these two, and saving first refuses texts that would break the field layout.
 */
#include "core/VoteFile.h"

#include "core/Cp949.h"
#include "core/FileIo.h"
#include "core/FileMessages.h"
#include "core/SectionFileReader.h"
#include "core/SectionFileWriter.h"
#include "core/SectionLineCheck.h"
#include "core/StudentListBlock.h"

#include <limits>

namespace kelvora {

SectionReadResult VoteFile::read(std::string_view bytes, VoteDocument& document, Reader reader)
{
    SectionFileReader file(Version);
    const bool checksBlocks = reader == Reader::Editor;

    file.on("@studentlist@", [&](ByteReader& in, SectionFileReader::Context& context) {
        const std::string line = in.readTextLine();
        // The host takes the class list only for its roll and says nothing about it.
        if (reader == Reader::Host) {
            // No block number can exceed the largest int, so this limit turns the newer-block
            // check off.
            StudentListBlock::read(line, std::numeric_limits<int>::max(), document.students);
            return;
        }
        // The Runner gets the same limit as the Host, but its messages from the block are passed
        // on.
        const int ownBlockVersion = checksBlocks ? Version : std::numeric_limits<int>::max();
        const auto block = StudentListBlock::read(line, ownBlockVersion, document.students);
        context.messages.insert(context.messages.end(), block.messages.begin(), block.messages.end());
    });
    file.on("@electlist@", [&](ByteReader& in, SectionFileReader::Context& context) {
        const int blockNumber = document.votes.readLine(in.readTextLine());
        if (checksBlocks && blockNumber > Version)
            context.messages.emplace_back(messages::NewerBlock);
    });
    file.on("@sound@", [&](ByteReader& in, SectionFileReader::Context&) { document.music = MediaChoice::read(in); });
    file.onFileInformation(document.lastModified, document.description);

    // The handlers run inside this call, while the locals they capture by reference are still
    // alive.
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
    file.versionAndStudents(Version, document.students);
    file.marker("@electlist@");
    file.rawLine(document.votes.line());
    file.marker("@sound@");
    file.rawLine(document.music.fieldLine());
    return file.finishWithFileInformation(lastModified, document.description);
}

SaveResult VoteFile::save(const std::string& path, const VoteDocument& document, const CivilDate& lastModified)
{
    // This has to come before write(), which replaces unencodable characters silently and would
    // let a ';' inside a text end its field early.
    if (const auto unfit = document.votes.unfitText())
        return SaveResult::failed(*unfit);
    return SectionLineCheck::save(path, write(document, lastModified));
}

} // namespace kelvora
