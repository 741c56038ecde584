/*
 * Checks that a save is refused when the file would hold a line longer than its readers accept in
 * one piece, and that a refusal leaves the disk as it was. The line check is tested first on plain
 * bytes, then through real saves into a temporary folder made for each test. A table of file kinds
 * lets the same roster and description tests run over three document types. The sizes are chosen
 * around the limit, so the last length that fits is covered as well as the lengths that do not.
 */
#include "core/Cp949.h"
#include "core/DutyDrawFile.h"
#include "core/FileIo.h"
#include "core/SeatChangeFile.h"
#include "core/SectionLineCheck.h"
#include "core/StudentListBlock.h"
#include "core/VoteFile.h"

#include "core/tests/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using namespace kelvora;
using kelvora::test::repeat;

namespace {

const CivilDate SaveDate {2009, 3, 5};

// A class of `students` whose notes take `noteBytes` CP949 bytes each.
StudentList classWithNotes(int students, int noteBytes)
{
    StudentList list = StudentList::newDocument();
    for (int row = 2; row <= students; ++row)
        list.appendRow();
    list.renumber();
    for (int row = 1; row <= students; ++row) {
        list.setCell(row, StudentList::Number, std::to_string(row));
        list.setCell(row, StudentList::Name, "학생" + std::to_string(row));
        list.setCell(row, StudentList::Gender, row % 2 ? StudentList::Boy : StudentList::Girl);
        // The syllable takes two bytes in CP949, hence the halving; an odd byte count would come
        // out one byte short.
        list.setCell(row, StudentList::Note, repeat("가", noteBytes / 2));
    }
    return list;
}

// Hides the document type of a file kind behind two functions, so that one test body can save and
// load each kind in the same way.
struct FileKindCase {
    const char* name;
    // Saves a new document of the kind holding `students` and `description`.
    std::function<SaveResult(const std::string&, const StudentList&, const std::string&)> save;
    // Reads the file back; the students it held and the messages the reader gave.
    std::function<std::pair<StudentList, std::vector<std::string>>(const std::string&)> load;
};

// Each save starts from a new document and sets only students and description, so an overlong line
// can come only from what the test passed in.
std::vector<FileKindCase> sectionFileKinds()
{
    return {
        {"vote file",
         [](const std::string& path, const StudentList& students, const std::string& description) {
             VoteDocument document;
             document.students = students;
             document.description = description;
             return VoteFile::save(path, document, SaveDate);
         },
         [](const std::string& path) {
             VoteDocument document;
             const auto result = VoteFile::load(path, document, VoteFile::Reader::Editor);
             return std::make_pair(document.students, result.messages);
         }},
        {"duty draw file",
         [](const std::string& path, const StudentList& students, const std::string& description) {
             DutyDrawDocument document;
             document.students = students;
             document.description = description;
             return DutyDrawFile::save(path, document, SaveDate);
         },
         [](const std::string& path) {
             DutyDrawDocument document;
             const auto result = DutyDrawFile::load(path, document, DutyDrawFile::Reader::Editor);
             return std::make_pair(document.students, result.messages);
         }},
        {"seat change file",
         [](const std::string& path, const StudentList& students, const std::string& description) {
             SeatChangeDocument document;
             document.students = students;
             document.description = description;
             return SeatChangeFile::save(path, document, SaveDate);
         },
         [](const std::string& path) {
             SeatChangeDocument document;
             const auto result = SeatChangeFile::load(path, document, SeatChangeFile::Reader::Editor);
             return std::make_pair(document.students, result.messages);
         }},
    };
}

// Gives each test a folder of its own, named after the running test, and removes it with its
// contents afterwards.
class SaveFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = std::filesystem::temp_directory_path() /
            ("kelvora-save-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The seed in the name can be the same from one run to the next, so files left by an
        // interrupted run may still be here. They would upset the tests that expect a refused save
        // to leave no file.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::string path(const std::string& name) const { return (folder_ / name).string(); }

    std::filesystem::path folder_;
};

} // namespace

TEST(SectionLineCheck, FindsTheFirstLineItsReadersWouldSplit)
{
    const std::size_t most = SectionLineCheck::MaxContentBytes;
    // A reader counts the CR LF as part of the line, so the content may be two bytes shorter than
    // the longest line.
    ASSERT_EQ(most + 2, ByteReader::MaxLineBytes);
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<std::string> marker;
        std::size_t length;
    };
    const std::string head = "@version@\r\n207\r\n@studentlist@\r\n";
    // The length reported is that of the content without its line end, and the marker is the
    // section in which the line stands. With two overlong lines the first is reported, 14000 and
    // not the longer 15000. In the last case the two halves of 9000 bytes would exceed the limit
    // if the bare line feed did not separate them.
    const std::vector<Case> cases {
        {"every line fits", head + repeat("a", static_cast<int>(most)) + "\r\n@end@", std::nullopt, 0},
        {"one byte too many", head + repeat("a", static_cast<int>(most + 1)) + "\r\n@end@", "@studentlist@", most + 1},
        {"the last line before @end@", head + "x\r\n@information@\r\n" + repeat("b", 20000) + "\r\n@end@",
         "@information@", 20000},
        {"the first of two", head + repeat("a", 14000) + "\r\n@danglist@\r\n" + repeat("a", 15000) + "\r\n@end@",
         "@studentlist@", 14000},
        {"before any marker", repeat("c", 14500) + "\r\n@end@", "", 14500},
        {"a block file without line ends", repeat("d", 13000), std::nullopt, 0},
        {"a bare line feed ends a line too", head + repeat("e", 9000) + "\n" + repeat("e", 9000) + "\r\n@end@",
         std::nullopt, 0},
    };
    for (const Case& c : cases) {
        const auto found = SectionLineCheck::firstOverlongLine(c.bytes);
        // Stops the test on a mismatch, because the lines below dereference the expected marker
        // whenever something was found.
        ASSERT_EQ(found.has_value(), c.marker.has_value()) << c.name;
        if (found) {
            EXPECT_EQ(found->marker, *c.marker) << c.name;
            EXPECT_EQ(found->bytes, c.length) << c.name;
        }
    }
}

TEST(SectionLineCheck, RefusalNamesThePartAndTheSizes)
{
    // The message names the part in the user's words instead of the marker, and gives both the
    // limit and the actual size with thousands separators.
    const std::string text = SectionLineCheck::refusal({"@studentlist@", 19234});
    EXPECT_NE(text.find("학생 목록이"), std::string::npos) << text;
    EXPECT_NE(text.find("13,997바이트"), std::string::npos) << text;
    EXPECT_NE(text.find("19,234바이트"), std::string::npos) << text;
    EXPECT_NE(SectionLineCheck::refusal({"@information@", 14000}).find("설명이"), std::string::npos);
}

TEST_F(SaveFolder, RosterTooLongForItsLineIsNeverSaved)
{
    // 40 students with notes of about 460 bytes: some 19 KB on the "@studentlist@" line.
    const StudentList roster = classWithNotes(40, 460);
    // Confirms that the roster really exceeds the limit; otherwise a save that succeeds would say
    // nothing about the check.
    ASSERT_GT(StudentListBlock::write(roster, 207).size(), SectionLineCheck::MaxContentBytes);
    for (const FileKindCase& kind : sectionFileKinds()) {
        const std::string fresh = path(std::string(kind.name) + " new");
        const SaveResult refused = kind.save(fresh, roster, "(설명)");
        EXPECT_FALSE(refused.saved) << kind.name;
        EXPECT_NE(refused.message.find("학생 목록이"), std::string::npos) << kind.name << ": " << refused.message;
        EXPECT_FALSE(std::filesystem::exists(fresh)) << kind.name;

        // An earlier file stays as it was.
        const std::string earlier = path(std::string(kind.name) + " earlier");
        // A short document has to be saved first, so that the refused save below meets an existing
        // file at the same path and could damage it.
        ASSERT_TRUE(kind.save(earlier, StudentList::newDocument(), "(설명)").saved) << kind.name;
        const auto before = readFileBytes(earlier);
        EXPECT_FALSE(kind.save(earlier, roster, "(설명)").saved) << kind.name;
        EXPECT_EQ(readFileBytes(earlier), before) << kind.name;
    }
}

TEST_F(SaveFolder, RosterThatJustFitsItsLineComesBackWhole)
{
    StudentList roster = classWithNotes(40, 300);
    // The last note is emptied to measure the rest of the roster; the bytes still free are then
    // filled through this one cell.
    roster.setCell(40, StudentList::Note, "");
    const std::size_t without = StudentListBlock::write(roster, 207).size();
    ASSERT_LT(without, SectionLineCheck::MaxContentBytes);
    // Single-byte letters can fill a gap of any size exactly, where a two-byte syllable would miss
    // an odd one. The block then ends precisely on the limit.
    roster.setCell(40, StudentList::Note, repeat("x", static_cast<int>(SectionLineCheck::MaxContentBytes - without)));
    ASSERT_EQ(StudentListBlock::write(roster, 207).size(), SectionLineCheck::MaxContentBytes);

    for (const FileKindCase& kind : sectionFileKinds()) {
        const std::string file = path(kind.name);
        const SaveResult saved = kind.save(file, roster, "(설명)");
        ASSERT_TRUE(saved.saved) << kind.name << ": " << saved.message;
        const auto [students, messages] = kind.load(file);
        EXPECT_EQ(students, roster) << kind.name;
        // The message is built only when the expectation fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(messages.empty()) << kind.name << ": " << messages.front();
    }
}

TEST_F(SaveFolder, DescriptionTooLongForItsLineIsNeverSaved)
{
    for (const FileKindCase& kind : sectionFileKinds()) {
        const std::string file = path(kind.name);
        // The two syllables take four bytes in CP949, so 3600 repeats make 14400 bytes, above the
        // 13,997 that the refusal text gives as the limit.
        const SaveResult refused = kind.save(file, StudentList::newDocument(), repeat("설명", 3600));
        EXPECT_FALSE(refused.saved) << kind.name;
        EXPECT_NE(refused.message.find("설명이"), std::string::npos) << kind.name << ": " << refused.message;
        EXPECT_FALSE(std::filesystem::exists(file)) << kind.name;
    }
}

TEST_F(SaveFolder, VoteTextsItsReadersWouldSplitAreNeverSaved)
{
    struct Case {
        const char* name;
        std::function<void(VoteList&)> spoil;
        const char* named;
    };
    // These texts are far too short to overflow a section line; they break limits of their own, or
    // contain the separator that would split the field in two. A slot beyond the count of 2 is
    // checked as well. The refusal counts votes and answers from 1, so items[1] and answers[1] are
    // named as vote 2, answer 2.
    const std::vector<Case> cases {
        {"520-byte question", [](VoteList& votes) { votes.items[0].question = repeat("가", 260); }, "1번 투표의 문제"},
        {"question of a slot beyond the count", [](VoteList& votes) { votes.items[4].question = repeat("a", 500); },
         "5번 투표의 문제"},
        {"eight-byte answer",
         [](VoteList& votes) {
             votes.items[1].answerCount = 2;
             votes.items[1].answers[1] = "가나다라";
         },
         "2번 투표의 2번 보기"},
        {"separator in a question", [](VoteList& votes) { votes.items[0].question = "a;b"; }, "1번 투표의 문제"},
    };
    for (const Case& c : cases) {
        VoteDocument document;
        document.votes.count = 2;
        c.spoil(document.votes);
        const std::string file = path("votes.kve");
        const SaveResult refused = VoteFile::save(file, document, SaveDate);
        EXPECT_FALSE(refused.saved) << c.name;
        EXPECT_NE(refused.message.find(c.named), std::string::npos) << c.name << ": " << refused.message;
        EXPECT_FALSE(std::filesystem::exists(file)) << c.name;
    }

    VoteDocument fits;
    // The longest texts that pass: 249 syllables and one sign make 499 bytes, where 500 were
    // refused above, and the answer below takes 7 bytes, where 8 were refused.
    fits.votes.items[0].question = repeat("가", 249) + "!";
    fits.votes.items[0].answerCount = 1;
    fits.votes.items[0].answers[0] = "가나다1";
    EXPECT_TRUE(VoteFile::save(path("fits.kve"), fits, SaveDate).saved);
}
