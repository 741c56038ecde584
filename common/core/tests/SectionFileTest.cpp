/*
 * Exercises the section files from the bytes up: ByteReader cuts the input into lines and fields,
 * SectionFileReader uses it to find marker lines and passes it on to the handler registered for
 * each marker, and SectionFileWriter builds the same layout with CRLF line ends and a bare end
 * marker. A handler must consume its own content, because reading resumes for the next marker
 * where it stopped. Unreadable content does not stop a read; it is collected in the result as
 * fixed messages and more exact diagnostics. The last test covers the atomic save on disk.
 */
#include "core/ByteReader.h"
#include "core/FileIo.h"
#include "core/FileMessages.h"
#include "core/SectionFileReader.h"
#include "core/SectionFileWriter.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace kelvora;

TEST(ByteReader, LinesAreTakenInTextMode)
{
    ByteReader in("a\r\nb\nc\rd");
    // readLine keeps the line end, with CRLF turned into a single LF, while readTextLine strips
    // it.
    EXPECT_EQ(in.readLine(), "a\n");
    EXPECT_EQ(in.readTextLine(), "b");
    // A lone CR does not end a line: the reader takes c, CR and d as one line, and readTextLine
    // returns the part before the CR. That is why d is gone and the reader is at its end.
    EXPECT_EQ(in.readTextLine(), "c");
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(in.readLine(), "");
}

TEST(ByteReader, LongLinesAreSplit)
{
    // The five characters beyond the limit are not dropped; they come back as the next line,
    // together with the line end.
    const std::string longLine(ByteReader::MaxLineBytes + 5, 'x');
    ByteReader in(longLine + "\n");
    EXPECT_EQ(in.readLine().size(), ByteReader::MaxLineBytes);
    EXPECT_EQ(in.readLine(), "xxxxx\n");
}

TEST(ByteReader, FieldsStopAtSemicolonOrLimit)
{
    ByteReader in("12;abcdef;x\ny;;tail");
    EXPECT_EQ(in.readField(256), "12");
    EXPECT_EQ(in.readField(4), "abcd"); // limit reached before ";"
    // A cut at the limit consumes no separator, so the rest of the long field arrives as a field
    // of its own and the fields after it move back by one.
    EXPECT_EQ(in.readField(4), "ef");
    EXPECT_EQ(in.readField(256), "x\ny"); // a line end is an ordinary character
    // An empty field looks the same as a read past the end, so an empty result alone does not tell
    // a caller that the bytes are used up.
    EXPECT_EQ(in.readField(256), "");
    EXPECT_EQ(in.readField(256), "tail"); // the value ends with the bytes
    EXPECT_EQ(in.readField(256), "");
}

namespace {

struct Fixture {
    // The starting value lets a test tell a section that was never read from one that was read as
    // an empty line.
    std::string information = "before";
    std::vector<std::string> order;
    // Versions up to 208 are read without a message; 209 is already reported as newer.
    SectionFileReader reader {208};

    // The handlers capture this, so a Fixture has to stay where it was built: in a copy they would
    // still write to the original's members.
    Fixture()
    {
        reader.on("@information@", [this](ByteReader& in, SectionFileReader::Context&) {
            information = in.readTextLine();
            order.push_back("information");
        });
        reader.on("@lastseat@", [this](ByteReader& in, SectionFileReader::Context&) {
            // The value is not needed, but its line must be taken, or it would be looked up as a
            // marker and reported as unknown.
            in.readTextLine();
            order.push_back("lastseat");
        });
    }
};

} // namespace

TEST(SectionFileReader, EndMarkerWithAndWithoutLineEnd)
{
    for (const char* end : {"@end@", "@end@\r\n"}) {
        Fixture f;
        const auto result = f.reader.read(std::string("@version@\r\n208\r\n@information@\r\nhi\r\n") + end);
        EXPECT_TRUE(result.messages.empty()) << end;
        EXPECT_EQ(result.version, 208);
        EXPECT_EQ(f.information, "hi");
    }
}

TEST(SectionFileReader, SectionsInAnyOrderDoubledOrMissing)
{
    Fixture f;
    // A repeated section runs its handler again, so the later value wins. The version may come
    // last, and 207, being older than the reader's 208, gives no message.
    auto result = f.reader.read(
        "@lastseat@\r\nnone\r\n@information@\r\nfirst\r\n@information@\r\nsecond\r\n@version@\r\n207\r\n@end@");
    EXPECT_TRUE(result.messages.empty());
    EXPECT_EQ(f.information, "second");
    EXPECT_EQ(f.order, (std::vector<std::string> {"lastseat", "information", "information"}));

    Fixture missing;
    missing.reader.read("@version@\r\n208\r\n@end@");
    EXPECT_EQ(missing.information, "before");

    Fixture empty;
    empty.reader.read("@version@\r\n208\r\n@information@\r\n\r\n@end@");
    EXPECT_EQ(empty.information, "");
}

TEST(SectionFileReader, VersionIsItsFirstThreeCharacters)
{
    Fixture f;
    // 2089 is cut to 208 before it is compared, so it does not count as newer.
    auto result = f.reader.read("@version@\r\n2089\r\n@end@");
    EXPECT_EQ(result.version, 208);
    EXPECT_TRUE(result.messages.empty());

    result = f.reader.read("@version@\r\n209\r\n@end@");
    EXPECT_EQ(result.version, 209);
    EXPECT_EQ(result.messages, (std::vector<std::string> {messages::NewerFile}));
}

TEST(SectionFileReader, UnknownLinesAreReportedAndReadingGoesOn)
{
    Fixture f;
    const auto result = f.reader.read("@version@\r\n208\r\n@danglist@\r\n1;2;\r\n@information@\r\nok\r\n@end@");
    // One message is for the unknown marker and one for its content line, which no handler
    // consumed.
    EXPECT_EQ(result.messages, std::vector<std::string>(2, messages::UnreadContent));
    EXPECT_EQ(f.information, "ok");
}

TEST(SectionFileReader, CutShortFileReportsEveryRemainingCycle)
{
    Fixture f;
    const auto result = f.reader.read("@version@\r\n208\r\n@information@\r\nx\r\n");
    // Two cycles read sections; the other 98 each find the end of the bytes.
    EXPECT_EQ(result.messages.size(), 98u);
    for (const auto& message : result.messages)
        EXPECT_EQ(message, messages::UnreadContent);
}

TEST(SectionFileReader, DiagnosticsSayWhatWasNotReadAndWhere)
{
    Fixture f;
    auto result = f.reader.read("@version@\r\n209\r\n@danglist@\r\n\x01\xb1\xe8;\r\n@information@\r\nok\r\n@end@");
    // Both unknown lines name @version@ as their place, since an unknown marker does not become
    // the last section read. The expected texts are raw strings: the three unprintable bytes
    // appear as twelve visible characters.
    EXPECT_EQ(
        result.diagnostics,
        (std::vector<std::string> {"version 209 is newer than 208", R"(unknown line "@danglist@" after "@version@")",
                                   R"(unknown line "\x01\xb1\xe8;" after "@version@")"}));

    // A cut file says so once, not once per remaining cycle.
    result = f.reader.read("@version@\r\n208\r\n@information@\r\nx\r\n");
    EXPECT_EQ(result.diagnostics,
              (std::vector<std::string> {R"(end of file after "@information@", no "@end@")",
                                         R"(no "@end@" within 100 sections)"}));

    // However long the line, the diagnostic quotes a bounded part of it.
    result = f.reader.read(std::string(5000, 'x') + "\r\n@end@");
    // The input has no @version@ section either, and the single diagnostic shows that this is not
    // reported.
    ASSERT_EQ(result.diagnostics.size(), 1u);
    EXPECT_LT(result.diagnostics.front().size(), 100u);
    EXPECT_TRUE(result.messages.size() == 1 && result.messages.front() == messages::UnreadContent);
}

TEST(SectionFileReader, MarkerWithoutLineEndIsNotAMarker)
{
    Fixture f;
    // Unlike @end@, this marker needs its line end. No section is found in any of the 100 cycles,
    // hence 100 messages.
    const auto result = f.reader.read("@information@");
    EXPECT_EQ(f.information, "before");
    EXPECT_EQ(result.messages.size(), 100u);
}

TEST(SectionFileWriter, WritesCrLfLinesAndBareEnd)
{
    SectionFileWriter writer;
    writer.marker("@version@");
    writer.textLine("208");
    writer.marker("@information@");
    writer.textLine("우리 반");
    writer.rawLine(FieldLine().add(3).add("").addFlag(true).bytes());
    // The text line is given in UTF-8 and written in CP949, two bytes for each Hangul syllable.
    // The field line shows an empty field as a bare semicolon and a true flag as 1.
    EXPECT_EQ(writer.finish(), "@version@\r\n208\r\n@information@\r\n\xBF\xEC\xB8\xAE \xB9\xDD\r\n3;;1;\r\n@end@");
}

TEST(FileIo, AtomicSaveKeepsTheOldFileWhenItFails)
{
    const auto dir = std::filesystem::temp_directory_path() / "kelvora_fileio_test";
    // Leftovers of an earlier run would upset the entry count at the end.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "a.kve").string();
    ASSERT_TRUE(saveFileAtomically(path, "old"));
    EXPECT_EQ(readFileBytes(path), "old");
    ASSERT_TRUE(saveFileAtomically(path, "new"));
    EXPECT_EQ(readFileBytes(path), "new");
    EXPECT_EQ(readFileBytes(path, 2), "ne");

    // A folder that cannot be written to: the save fails and nothing is left behind.
#ifndef _WIN32
    std::filesystem::permissions(dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Root is not bound by the permission bits, so the save would succeed there.
    if (::geteuid() != 0) {
        EXPECT_FALSE(saveFileAtomically(path, "lost"));
        EXPECT_EQ(readFileBytes(path), "new");
    }
    // Without write permission on the folder, remove_all could not delete the file in it.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
#endif
    EXPECT_FALSE(saveFileAtomically((dir / "missing" / "x.kve").string(), "x"));
    EXPECT_FALSE(saveFileAtomically(dir.string(), "x"));
    EXPECT_FALSE(readFileBytes((dir / "nothing").string()));
    // Only a.kve remains, so the failed saves left no temporary file in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
    std::filesystem::remove_all(dir);
}
