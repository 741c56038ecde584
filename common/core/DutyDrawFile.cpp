/*
 * Maps a duty draw document to its sectioned file and back. read() registers one handler per
 * section marker and then lets SectionFileReader run them over the bytes, each filling its part of
 * the document. write() puts out the same sections in a fixed order, and load() and save() add the
 * file access around the two.
 */
#include "core/DutyDrawFile.h"

#include "core/Cp949.h"
#include "core/DecimalNumber.h"
#include "core/FileIo.h"
#include "core/FileMessages.h"
#include "core/SectionFileReader.h"
#include "core/SectionFileWriter.h"
#include "core/SectionLineCheck.h"
#include "core/StudentListBlock.h"

#include <limits>

namespace kelvora {

SectionReadResult DutyDrawFile::read(std::string_view bytes, DutyDrawDocument& document, Reader reader)
{
    SectionFileReader file(Version);
    // Only the editor compares the student list block with its own version.
    const int studentBlockVersion = reader == Reader::Editor ? Version : std::numeric_limits<int>::max();

    // The handlers hold the document by reference and run only inside file.read() below. This one
    // also passes the block's messages on to the reader's context.
    file.on("@studentlist@", [&](ByteReader& in, SectionFileReader::Context& context) {
        const auto block = StudentListBlock::read(in.readTextLine(), studentBlockVersion, document.students);
        context.messages.insert(context.messages.end(), block.messages.begin(), block.messages.end());
    });
    file.on("@danglist@",
            [&](ByteReader& in, SectionFileReader::Context&) { document.duties.readBlock(in.readTextLine()); });
    file.on("@sound@", [&](ByteReader& in, SectionFileReader::Context&) { document.music = MediaChoice::read(in); });
    file.on("@image@", [&](ByteReader& in, SectionFileReader::Context&) { document.picture = MediaChoice::read(in); });
    file.on("@setup@", [&](ByteReader& in, SectionFileReader::Context&) {
        // Any nonzero number turns the option on; "0" or text without digits turns it off.
        document.noRepeat = readDecimalPrefix(in.readField(SetupFieldLimit)) != 0;
        in.skipRestOfLine();
    });
    file.onFileInformation(document.lastModified, document.description);

    auto result = file.read(bytes);
    // Must wait until the whole file is read, because the names come from the student list and
    // either section may stand first or be repeated. It runs whatever the result says.
    if (reader == Reader::Editor)
        document.duties.rebuildStudents(document.students);
    return result;
}

SectionReadResult DutyDrawFile::load(const std::string& path, DutyDrawDocument& document, Reader reader)
{
    // Without bytes the document stays untouched.
    const auto bytes = readFileBytes(path);
    if (!bytes)
        return SectionReadResult::openFailed();
    return read(*bytes, document, reader);
}

// The date written is the argument; document.lastModified is not used here.
std::string DutyDrawFile::write(const DutyDrawDocument& document, const CivilDate& lastModified)
{
    SectionFileWriter file;
    file.versionAndStudents(Version, document.students);
    file.marker("@danglist@");
    file.rawLine(document.duties.block(Version));
    file.marker("@sound@");
    file.rawLine(document.music.fieldLine());
    file.marker("@image@");
    file.rawLine(document.picture.fieldLine());
    file.marker("@setup@");
    file.rawLine(FieldLine().addFlag(document.noRepeat).bytes());
    return file.finishWithFileInformation(lastModified, document.description);
}

SaveResult DutyDrawFile::save(const std::string& path, const DutyDrawDocument& document, const CivilDate& lastModified)
{
    // The whole file is built in memory before anything is written to the path.
    return SectionLineCheck::save(path, write(document, lastModified));
}

} // namespace kelvora
