/*
 * Runs the built kvfile program as a user would and judges it by exit status, output and the files
 * it leaves. Most tests go through the fixture, which starts the tool by way of the shell, catches
 * both streams in a scratch directory and parses the JSON on stdout. The memory tests fork the
 * tool themselves, so that they can limit and measure that one process. Draws are checked against
 * rules worked out here again from the dumped file, not against stored seatings, so another random
 * sequence would not by itself break those checks.
 */
#include "core/CivilDate.h"
#include "core/Cp949.h"
#include "core/FileIo.h"
#include "core/FileMessages.h"
#include "dutydraw/DutyAssignmentEngine.h"
#include "dutydraw/OneByOneDutyDraw.h"
#include "kvfile/JsonParser.h"
#include "kvfile/JsonWriter.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kelvora;
using kelvora::kvfile::Json;
using kelvora::kvfile::JsonParser;
using kelvora::kvfile::JsonWriter;

namespace {

// Ends in a slash, since the tests put the file name straight behind it.
const std::string Data = std::string(KELVORA_TEST_DATA) + "/tests/data/";

// What one run left behind. The status stays -1 unless the command exited by itself, so it equals
// neither the 0 nor the 2 that the tests look for.
struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the built tool with the arguments, each quoted for the shell.
ToolRun kvfile(const std::vector<std::string>& arguments, const std::filesystem::path& scratch)
{
    // Quoting is no more than a pair of single quotes, so an argument may hold spaces, semicolons
    // or Korean text but no single quote of its own.
    std::string command = std::string("'") + KVFILE_PROGRAM + "'";
    for (const auto& argument : arguments)
        command += " '" + argument + "'";
    // Each run overwrites these two files, so the texts are read into the result before the next
    // run can start. The scratch directory must exist already.
    const auto outPath = scratch / "stdout.txt";
    const auto errPath = scratch / "stderr.txt";
    command += " >'" + outPath.string() + "' 2>'" + errPath.string() + "'";
    const int raw = std::system(command.c_str());
    ToolRun run;
    // system() returns a wait status, not the exit code; the code has to be taken out of it, and
    // only after a normal exit.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    // A stream file that cannot be read counts as empty, so callers see it as missing output.
    run.out = readFileBytes(outPath.string()).value_or("");
    run.err = readFileBytes(errPath.string()).value_or("");
    return run;
}

// Gives each test a directory of its own for inputs, outputs and caught streams, and short ways to
// run the tool in it.
class KvfileTool : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id too: the same test may run at once from another build tree.
        scratch_ = std::filesystem::temp_directory_path() /
            ("kvfile_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
             std::to_string(::getpid()));
        // Clears what a killed run may have left: without its TearDown() the directory stays, and
        // a later process can get the same id.
        std::filesystem::remove_all(scratch_);
        std::filesystem::create_directories(scratch_);
    }
    void TearDown() override { std::filesystem::remove_all(scratch_); }

    ToolRun run(const std::vector<std::string>& arguments) { return kvfile(arguments, scratch_); }

    // Dumps a file and parses the output; fails the test when either goes wrong.
    Json dump(const std::vector<std::string>& arguments)
    {
        // Used for the draw commands as well, since they also print JSON and exit with 0 even when
        // a draw ends in "fail". The checks are EXPECT, because ASSERT cannot be used in a
        // function that returns a value; after a failure the caller goes on with an empty object.
        const ToolRun result = run(arguments);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, "");
        auto parsed = JsonParser::parse(result.out);
        EXPECT_TRUE(parsed.value) << parsed.error;
        return parsed.value.value_or(Json::object());
    }

    std::string path(const std::string& name) const { return (scratch_ / name).string(); }

    std::string write(const std::string& name, const std::string& text) const
    {
        // Returning the path lets a test write its input in the middle of an argument list.
        EXPECT_TRUE(saveFileAtomically(path(name), text));
        return path(name);
    }

    // Set in SetUp() and deleted in TearDown(); a test that needs a file afterwards has to read it
    // before it ends.
    std::filesystem::path scratch_;
};

// The order is part of the result: the key test compares the whole vector, so a key printed in
// another place fails it.
std::vector<std::string> keysOf(const Json& object)
{
    std::vector<std::string> keys;
    for (auto member = object.begin(); member != object.end(); ++member)
        keys.push_back(member.key());
    return keys;
}

// An object without "messages" gives the same empty list as one whose list is empty.
std::vector<std::string> messagesOf(const Json& object)
{
    std::vector<std::string> messages;
    if (const Json* list = kvfile::memberOf(object, "messages"))
        for (const auto& message : *list)
            messages.push_back(message.get<std::string>());
    return messages;
}

// Anything that is not a whole number, a null for instance, becomes -1. That is no student and no
// setting, so it shows up as a mismatch and does not end the test with an exception.
std::vector<int> numbersOf(const Json& array)
{
    std::vector<int> numbers;
    for (const auto& item : array)
        numbers.push_back(kvfile::wholeNumber(item).value_or(-1));
    return numbers;
}

// The heading row is kept as row 0. The index of a row is therefore the student's list position,
// the number that seatings and orders use.
std::vector<std::vector<std::string>> rowsOf(const Json& array)
{
    std::vector<std::vector<std::string>> rows;
    for (const auto& row : array) {
        auto& cells = rows.emplace_back();
        for (const auto& cell : row)
            cells.push_back(cell.get<std::string>());
    }
    return rows;
}

// The seat change fixture as the reader gives it: the previous seating and the rules' data.
struct Classroom {
    // One digit for each cell; '1' marks a seat that may be used.
    std::string active;
    // One digit for each cell; the draw test expects a boy on '0' and a girl on '1'.
    std::string gender;
    // One digit for each cell; '1' keeps whoever sat there before in place.
    std::string fixed;
    // The list position of the student in each cell before the draw, 0 for an empty one.
    std::vector<int> seated;
    // The heading is row 0; column 3 holds the gender.
    std::vector<std::vector<std::string>> students;
};

bool sideBySide(int a, int b)
{
    // Cells are numbered row by row, 18 to a row, so a difference of 1 is not enough: 17 and 18
    // are neighbours in number, but 17 / 18 is 0 and 18 / 18 is 1, the end of one row and the
    // start of the next.
    return std::abs(a - b) == 1 && a / 18 == b / 18;
}

// Whether the two students (list positions) sat directly side by side before.
bool wereDeskmates(const Classroom& room, int a, int b)
{
    // Looks at each cell and the one to its right, and takes the pair in either order. An empty
    // cell holds 0, so the answer means something only for positions above 0. The bound is written
    // as cell + 1 to keep an empty seating from being read.
    for (int cell = 0; cell + 1 < static_cast<int>(room.seated.size()); ++cell) {
        const int left = room.seated[static_cast<std::size_t>(cell)];
        const int right = room.seated[static_cast<std::size_t>(cell) + 1];
        if (sideBySide(cell, cell + 1) && ((left == a && right == b) || (left == b && right == a)))
            return true;
    }
    return false;
}

} // namespace

TEST_F(KvfileTool, DumpGivesTheKeysOfWhatWasRead)
{
    using Keys = std::vector<std::string>;
    struct Case {
        const char* file;
        Keys keys;
    };
    // The whole key list of each kind, in order. partial.kvt shows that a block which was not read
    // has no key at all, where class.kvt has keys for students, duties and more. Some kinds have
    // no "diagnostics", so a new key must be added here for just the kinds that print it.
    const Case cases[] = {
        {"class.kvt",
         {"kind", "messages", "diagnostics", "version", "students", "duties", "sound", "image", "setup", "lastmodify",
          "information"}},
        {"partial.kvt", {"kind", "messages", "diagnostics", "version", "information"}},
        {"class.kve",
         {"kind", "messages", "diagnostics", "version", "students", "votes", "sound", "lastmodify", "information"}},
        {"class.kvr", {"kind", "messages", "version", "date", "votes", "tallies"}},
        {"class.kvl", {"kind", "messages", "version", "students"}},
        {"class.kvg",
         {"kind", "messages", "diagnostics", "version", "students", "setup", "sound", "image", "rules", "history",
          "lastmodify", "information"}},
        {"v206.kvc",
         {"kind", "messages", "diagnostics", "version", "students", "layout", "shown", "active", "gender", "seated",
          "fixed", "sound", "image", "setup", "lastmodify", "information"}},
        {"room.kvp", {"kind", "messages", "version", "layout", "shown", "active", "gender"}},
        {"setup_seat.vtd",
         {"kind", "messages", "colors", "hide_fixed", "font", "front_label", "sounds_off", "auto_focus", "window_mode",
          "resolution", "depth"}},
        {"setup_dang.vtd", {"kind", "messages", "sounds_off", "window_mode"}},
        {"setup.vtd", {"kind", "messages", "update_check", "notice", "tray", "hide_on_start"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keysOf(dump({"dump", Data + c.file})), c.keys) << c.file;
}

TEST_F(KvfileTool, DumpShowsValuesAsTheReadersReadThem)
{
    // Row 0 of "duties" is the heading, so the first duty is row 1. The backslashes in the
    // expected path are C++ escapes; the value holds one where two are written.
    const Json duty = dump({"dump", Data + "class.kvt"});
    EXPECT_EQ(duty.at("kind").get<std::string>(), "kvt");
    EXPECT_EQ(duty.at("duties").at(1).at(0).get<std::string>(), "칠판 지우기");
    EXPECT_EQ(duty.at("image").at("path").get<std::string>(), "C:\\사진\\교실.jpg");
    EXPECT_TRUE(duty.at("image").at("random").get<bool>());
    EXPECT_EQ(kvfile::wholeNumber(duty.at("setup").at(0)), 1);

    const Json result = dump({"dump", Data + "class.kvr"});
    EXPECT_EQ(kvfile::wholeNumber(result.at("tallies").at(0).at(0)), 12);
    // "가나다1" is the longest answer a file takes: three syllables of two CP949 bytes and a digit
    // make 7. The failure test below refuses one of 8.
    EXPECT_EQ(result.at("votes").at("items").at(1).at("answers").at(3).get<std::string>(), "가나다1");

    // Version 206 has six seating settings: the two the gates skip are null.
    const Json seats = dump({"dump", Data + "v206.kvc"});
    const Json& setup = seats.at("setup");
    ASSERT_EQ(setup.size(), 8u);
    EXPECT_EQ(kvfile::wholeNumber(setup[5]), 1);
    EXPECT_TRUE(setup[6].is_null());
    EXPECT_TRUE(setup[7].is_null());
    // Twenty digits reach past the first row of 18 cells, so this also checks where the second row
    // begins. Cell 18 of "seated" below is the first of that row.
    EXPECT_EQ(seats.at("gender").get<std::string>().substr(0, 20), "01000000000000000020");
    EXPECT_EQ(kvfile::wholeNumber(seats.at("seated").at(18)), 3);
    EXPECT_EQ(seats.at("fixed").get<std::string>().substr(0, 2), "10");

    const Json screen = dump({"dump", Data + "setup_seat.vtd"});
    EXPECT_EQ(screen.at("font").get<std::string>(), "굴림");
    EXPECT_TRUE(screen.at("auto_focus").get<bool>());
}

TEST_F(KvfileTool, EditorAndRunnerReadersGiveTheirOwnMessages)
{
    // The same bytes through both readers. The editor's reader gives a second message and "0" for
    // the student number of the first duty; the runner's gives one message and keeps the "7".
    const Json editor = dump({"dump", Data + "newer.kvt"});
    EXPECT_EQ(messagesOf(editor), (std::vector<std::string> {messages::NewerFile, messages::NewerBlock}));
    EXPECT_EQ(editor.at("duties").at(1).at(2).get<std::string>(), "0");

    const Json runner = dump({"dump", Data + "newer.kvt", "--reader", "runner"});
    EXPECT_EQ(messagesOf(runner), (std::vector<std::string> {messages::NewerFile}));
    EXPECT_EQ(runner.at("duties").at(1).at(2).get<std::string>(), "7");
    EXPECT_EQ(kvfile::wholeNumber(runner.at("version")), 208);

    // --kind overrides the name: the same bytes read as a vote file know no "@danglist@".
    const Json asVote = dump({"dump", Data + "newer.kvt", "--kind", "kve"});
    EXPECT_EQ(asVote.at("kind").get<std::string>(), "kve");
    // Only the first and the last message are pinned down here; what may stand between them is
    // left open.
    EXPECT_EQ(messagesOf(asVote).front(), messages::NewerFile);
    EXPECT_EQ(messagesOf(asVote).back(), messages::UnreadContent);
    // Beside the teacher's messages, the dump says which line was not read and where.
    std::vector<std::string> diagnostics;
    for (const Json& line : asVote.at("diagnostics"))
        diagnostics.push_back(line.get<std::string>());
    // Looked for anywhere in the list, so other diagnostics may come before or after it.
    EXPECT_NE(std::find(diagnostics.begin(), diagnostics.end(), R"(unknown line "@danglist@" after "@studentlist@")"),
              diagnostics.end());
}

TEST_F(KvfileTool, RoundTripKeepsTheBytesOfWellFormedFiles)
{
    // v206.kvc is not in this list: a file of an older version is written in the writer's own and
    // cannot keep its bytes.
    for (const char* file : {"class.kvt", "class.kve", "class.kvr", "class.kvl", "class.kvg", "room.kvp",
                             "setup_seat.vtd", "setup_dang.vtd", "setup.vtd"}) {
        const std::string out = path(std::string("copy_") + file);
        // The kind is taken from a dump, which also checks that the name a dump prints is one that
        // --kind accepts.
        const ToolRun result = run(
            {"roundtrip", Data + file, out, "--kind", dump({"dump", Data + file}).at("kind").get<std::string>()});
        EXPECT_EQ(result.status, 0) << file << result.err;
        EXPECT_EQ(readFileBytes(out), readFileBytes(Data + file)) << file;
    }

    // An older seat change file comes back as the writer's own version with the date kept.
    const ToolRun result = run({"roundtrip", Data + "v206.kvc", path("new.kvc")});
    ASSERT_EQ(result.status, 0) << result.err;
    const Json written = dump({"dump", path("new.kvc")});
    EXPECT_EQ(kvfile::wholeNumber(written.at("version")), 208);
    EXPECT_EQ(written.at("lastmodify").get<std::string>(), "2008-12-01");
    // A dump of the old file gives null here, as that version lacks the setting. The written file
    // has a place for it and holds 0.
    EXPECT_EQ(kvfile::wholeNumber(written.at("setup").at(6)), 0);
}

TEST_F(KvfileTool, BuildThenDumpGivesTheSameData)
{
    // The vote has two items on purpose, fewer than the file has room for. The second answer of 7
    // CP949 bytes is the longest one allowed.
    const std::string source = write("vote.json", R"json({
        "kind": "kve",
        "students": [["No.", "번호", "이름", "성별", "비고"], ["1", "3", "홍길동", "남자", "회장"]],
        "votes": {"count": 2, "items": [{"question": "좋아하는 계절은?", "answer_count": 2, "answers": ["봄", "가을"]},
                                        {"question": "두 번째", "answer_count": 1, "answers": ["가나다1"]}]},
        "sound": {"index": 1, "random": true, "custom": false, "path": "(열어주세요)"},
        "lastmodify": "2024-05-06",
        "information": "학급 회의"
    })json");
    const ToolRun built = run({"build", source, path("vote.kve")});
    ASSERT_EQ(built.status, 0) << built.err;
    const Json read = dump({"dump", path("vote.kve")});
    EXPECT_EQ(read.at("students").at(1).at(2).get<std::string>(), "홍길동");
    const Json& items = read.at("votes").at("items");
    // Two items went in and five come out: the file always has five, and the unused ones read back
    // as empty, as the last question below shows.
    EXPECT_EQ(items.size(), 5u);
    EXPECT_EQ(items.at(0).at("answers").at(1).get<std::string>(), "가을");
    EXPECT_EQ(items.at(1).at("answers").at(0).get<std::string>(), "가나다1");
    EXPECT_EQ(items.at(4).at("question").get<std::string>(), "");
    EXPECT_TRUE(read.at("sound").at("random").get<bool>());
    EXPECT_EQ(read.at("lastmodify").get<std::string>(), "2024-05-06");
    EXPECT_EQ(read.at("information").get<std::string>(), "학급 회의");

    // Keys left out take a new document's values, and the date is today's.
    const ToolRun minimal = run({"build", write("duty.json", R"json({"kind": "kvt"})json"), path("duty.kvt")});
    ASSERT_EQ(minimal.status, 0) << minimal.err;
    const Json duty = dump({"dump", path("duty.kvt")});
    EXPECT_EQ(duty.at("lastmodify").get<std::string>(), CivilDate::today().stored());
    EXPECT_EQ(duty.at("information").get<std::string>(), "(설명)");
    EXPECT_EQ(duty.at("duties").at(1).at(1).get<std::string>(), "(없음)");
    EXPECT_EQ(duty.at("students").size(), 2u);
}

// The seating rules: built from JSON, written after the eight settings, dumped back the
// same; a file without rules shows none, and values out of range are refused.
TEST_F(KvfileTool, SeatingRulesBuildAndDumpBack)
{
    // The keys stand in the order in which a dump prints them. The comparison below is of printed
    // text, so another order here would fail though the rules were the same.
    const std::string rules = R"json({"frontRows": 2, "memoryLength": 3,
        "keptApart": [[1, 2, "짝 금지"], [2, 3, "주변 금지"]], "front": [3],
        "memory": [[[1, 2, 3]], [[3, 1]]]})json";
    const std::string source = write("rules.json", R"json({"kind": "kvc",
        "students": [["No.", "번호", "이름", "성별", "비고"], ["1", "1", "가", "남자", ""],
                     ["2", "2", "나", "여자", ""], ["3", "3", "다", "남자", ""]],
        "rules": )json" + rules + "}");
    const ToolRun built = run({"build", source, path("rules.kvc")});
    ASSERT_EQ(built.status, 0) << built.err;
    const auto bytes = readFileBytes(path("rules.kvc")).value_or("");
    // After the eight settings come frontRows 2 and memoryLength 3. A kept-apart pair is written
    // as first-second-type, with 0 for "짝 금지" and 1 for "주변 금지", so [1, 2, "짝 금지"] gives 1-2-0.
    // Then come the front student 3 and the memory, where a dot joins students and a slash parts
    // the two remembered seatings: 1.2.3/3.1.
    EXPECT_NE(bytes.find("@setup@\r\n0;0;3;0;0;0;0;0;2;3;1-2-0,2-3-1;3;1.2.3/3.1;\r\n"), std::string::npos);
    const Json read = dump({"dump", path("rules.kvc")});
    ASSERT_TRUE(read.contains("rules"));
    // The expected text is parsed and printed first, so that line breaks and spaces in the literal
    // above do not count.
    EXPECT_EQ(JsonWriter::text(read.at("rules")), JsonWriter::text(*JsonParser::parse(rules).value));
    EXPECT_TRUE(read.at("messages").empty());

    const ToolRun plain = run({"build", write("plain.json", R"json({"kind": "kvc"})json"), path("plain.kvc")});
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_FALSE(dump({"dump", path("plain.kvc")}).contains("rules"));

    // One case for each sort of refusal: a number out of range, a student kept apart from
    // themselves, an unknown word, a string where an array belongs, and two remembered seatings
    // where memoryLength allows one.
    for (const char* wrong : {R"json({"frontRows": 9})json", R"json({"keptApart": [[1, 1, "짝 금지"]]})json",
                              R"json({"keptApart": [[1, 2, "옆"]]})json", R"json({"front": "3"})json",
                              R"json({"memoryLength": 1, "memory": [[[1, 2]], [[2, 3]]]})json"}) {
        const ToolRun refused = run(
            {"build", write("wrong.json", std::string(R"json({"kind": "kvc", "rules": )json") + wrong + "}"),
             path("wrong.kvc")});
        EXPECT_EQ(refused.status, 2) << wrong;
    }
}

// A group file: built from JSON with its settings, rules and history, written as the
// reader reads it, dumped back the same; values the file cannot hold are refused.
TEST_F(KvfileTool, GroupFileBuildsAndDumpsBack)
{
    // "count" and "size" are both given though "mode" picks one of them: the file keeps both, and
    // both must come back.
    const std::string setup = R"json({"mode": "size", "count": 6, "size": 3, "style": 2, "speed": 1,
        "names": ["사과", "배"]})json";
    // "levels" and "leaders" are told in different ways, by position and by number. The levels
    // name students 1, 2 and 3 in turn, the middle one having none; the leaders are the students 2
    // and 3.
    const std::string rules = R"json({"genderBalance": false, "memoryLength": 2, "levels": ["상", "", "하"],
        "leaders": [2, 3], "apart": [[1, 3]], "together": [[2, 4]]})json";
    const std::string history = R"json([{"date": "2026-12-01", "groups": [[1, 2], [3, 4]]},
        {"date": "2026-11-17", "groups": [[4, 1], [2, 3]]}])json";
    const std::string source = write("groups.json",
                                     R"json({"kind": "kvg",
        "students": [["No.", "번호", "이름", "성별", "비고"], ["1", "1", "가", "남자", ""],
                     ["2", "2", "나", "여자", ""], ["3", "3", "다", "남자", ""], ["4", "4", "라", "여자", ""]],
        "setup": )json" + setup + R"json(, "rules": )json" +
                                         rules + R"json(, "history": )json" + history + "}");
    const ToolRun built = run({"build", source, path("groups.kvg")});
    ASSERT_EQ(built.status, 0) << built.err;
    const auto bytes = readFileBytes(path("groups.kvg")).value_or("");
    // Traced from the rules above: genderBalance false gives 0, memoryLength 2. The levels "상",
    // "", "하" give a digit each, 103. Leaders 2 and 3 set the second and third flag, 011; the
    // fourth student gets no digit in either. The pairs become 1-3 and 2-4. In the history a comma
    // follows the date, a dot joins the students of a group and a slash parts the groups, so [[1,
    // 2], [3, 4]] is 1.2/3.4.
    EXPECT_NE(bytes.find("@rules@\r\n0;2;103;011;1-3;2-4;\r\n@history@\r\n2026-12-01,1.2/3.4;2026-11-17,4.1/2.3;\r\n"),
              std::string::npos);
    const Json read = dump({"dump", path("groups.kvg")});
    EXPECT_EQ(JsonWriter::text(read.at("setup")), JsonWriter::text(*JsonParser::parse(setup).value));
    EXPECT_EQ(JsonWriter::text(read.at("rules")), JsonWriter::text(*JsonParser::parse(rules).value));
    EXPECT_EQ(JsonWriter::text(read.at("history")), JsonWriter::text(*JsonParser::parse(history).value));
    EXPECT_TRUE(read.at("messages").empty());
    // Nothing may be left over either: a line that the writer makes but the reader does not know
    // would show up here.
    EXPECT_TRUE(read.at("diagnostics").empty());

    // Each text is valid JSON with one thing wrong in its meaning. Some are wrong only together:
    // one history entry is too many when memoryLength is 0, and the group [1, 1] has the same
    // student twice.
    for (const char* wrong :
         {R"json("setup": {"count": 16})json", R"json("setup": {"mode": "pairs"})json",
          R"json("setup": {"names": ["a;b"]})json", R"json("rules": {"memoryLength": 11})json",
          R"json("rules": {"levels": ["최상"]})json", R"json("rules": {"apart": [[1, 1]]})json",
          R"json("rules": {"leaders": [2]})json",
          R"json("rules": {"memoryLength": 1}, "history": [{"date": "2026-12-01", "groups": [[1, 1]]}])json",
          R"json("rules": {"memoryLength": 0}, "history": [{"date": "2026-12-01", "groups": [[1]]}])json"}) {
        const ToolRun refused = run({"build",
                                     write("wrong.json", std::string(R"json({"kind": "kvg", )json") + wrong + "}"),
                                     path("wrong.kvg")});
        // The file name has the right ending and the JSON a known kind, so the refusal can only
        // come from the values.
        EXPECT_EQ(refused.status, 2) << wrong;
    }
}

TEST_F(KvfileTool, FailuresExitWithTwoAndOneLineOnStderr)
{
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
    };
    // The directory "missing" is never made, so the file cannot be created in it.
    const std::string bad = path("missing/out.kvt");
    // A class of 40 with notes of about 460 bytes: far more than the "@studentlist@" line holds.
    std::string longRoster = R"json({"kind": "kve", "students": [)json";
    // The notes alone come to 40 times 460, that is 18400 bytes. Each cell by itself is short
    // enough, so the refusal is about the whole line.
    for (int row = 1; row <= 40; ++row)
        longRoster += std::string(row > 1 ? "," : "") + "[\"" + std::to_string(row) + "\", \"" + std::to_string(row) +
            "\", \"학생\", \"남자\", \"" + std::string(460, 'n') + "\"]";
    longRoster += "]}";
    // Several cases sit just past a limit. "가나다라" is 8 bytes in CP949, one more than the longest
    // answer. The seed 4294967296 is 2 to the power of 32, one above the largest that the draw
    // test uses. Inputs are written while this list is being made, each under its own name, so no
    // case overwrites the file of another.
    const Case cases[] = {
        {"roster too long for its line", {"build", write("k.json", longRoster), path("k.kve")}},
        {"description too long for its line",
         {"build", write("l.json", "{\"kind\": \"kvt\", \"information\": \"" + std::string(14000, 'd') + "\"}"),
          path("l.kvt")}},
        {"no command", {}},
        {"unknown command", {"frob"}},
        {"missing file", {"dump", path("nothing.kvt")}},
        {"unknown kind from name", {"dump", Data + "../KvfileToolTest.cpp"}},
        {"unknown --kind", {"dump", Data + "class.kvt", "--kind", "doc"}},
        {"bad --reader", {"dump", Data + "class.kvt", "--reader", "teacher"}},
        {"--reader without value", {"dump", Data + "class.kvt", "--reader"}},
        {"two files for dump", {"dump", Data + "class.kvt", Data + "class.kve"}},
        {"unknown option", {"dump", Data + "class.kvt", "--verbose"}},
        {"malformed json", {"build", write("a.json", "{\"kind\": \"kvt\",}"), path("a.kvt")}},
        {"no kind", {"build", write("b.json", "{}"), path("b.kvt")}},
        {"unknown key", {"build", write("c.json", R"json({"kind": "kvt", "student": []})json"), path("c.kvt")}},
        {"eight-byte answer",
         {"build", write("d.json", R"json({"kind": "kve", "votes": {"items": [{"answers": ["가나다라"]}]}})json"),
          path("d.kve")}},
        {"500-byte question",
         {"build",
          write("e.json",
                "{\"kind\": \"kve\", \"votes\": {\"items\": [{\"question\": \"" + std::string(500, 'q') + "\"}]}}"),
          path("e.kve")}},
        {"semicolon in a cell",
         {"build", write("f.json", R"json({"kind": "kvl", "students": [["a;b"]]})json"), path("f.kvl")}},
        {"bad date", {"build", write("g.json", R"json({"kind": "kvr", "date": "2024-13-01"})json"), path("g.kvr")}},
        {"short seat digits", {"build", write("h.json", R"json({"kind": "kvp", "shown": "101"})json"), path("h.kvp")}},
        {"unwritable output", {"build", write("i.json", R"json({"kind": "kvt"})json"), bad}},
        {"roundtrip of a missing file", {"roundtrip", path("nothing.kve"), path("j.kve")}},
        {"draw-seats without --seed", {"draw-seats", Data + "draw.kvc"}},
        {"draw-seats of a missing file", {"draw-seats", path("nothing.kvc"), "--seed", "1"}},
        {"negative seed", {"draw-seats", Data + "draw.kvc", "--seed", "-1"}},
        {"seed beyond 32 bits", {"draw-seats", Data + "draw.kvc", "--seed", "4294967296"}},
        {"seed with a tail", {"draw-seats", Data + "draw.kvc", "--seed", "12x"}},
        {"seat method 3", {"draw-seats", Data + "draw.kvc", "--seed", "1", "--method", "3"}},
        {"placement order 11", {"draw-seats", Data + "draw.kvc", "--seed", "1", "--order", "11"}},
        {"rule flag 2", {"draw-seats", Data + "draw.kvc", "--seed", "1", "--no-gender", "2"}},
        {"option given twice", {"draw-seats", Data + "draw.kvc", "--seed", "1", "--seed", "2"}},
        {"no-repeat for seats", {"draw-seats", Data + "draw.kvc", "--seed", "1", "--no-repeat", "1"}},
        {"two files to draw", {"draw-seats", Data + "draw.kvc", Data + "impossible.kvc", "--seed", "1"}},
        {"option without value", {"draw-seats", Data + "draw.kvc", "--seed"}},
        {"draw-duties without --method", {"draw-duties", Data + "rotation.kvt", "--seed", "1"}},
        {"duty method 2", {"draw-duties", Data + "rotation.kvt", "--seed", "1", "--method", "2"}},
        {"draw-duties of a missing file", {"draw-duties", path("nothing.kvt"), "--seed", "1", "--method", "0"}},
    };
    for (const auto& c : cases) {
        const ToolRun result = run(c.arguments);
        EXPECT_EQ(result.status, 2) << c.what;
        // Nothing may reach stdout on failure, or a caller reading a pipe could take half a result
        // for a whole one.
        EXPECT_EQ(result.out, "") << c.what;
        // Has to come before the next check: with an empty text both find() and size() - 1 give
        // the largest size_t, and the comparison would pass.
        ASSERT_FALSE(result.err.empty()) << c.what;
        // The first line end is also the last character, which means exactly one line, and a
        // finished one.
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << c.what << ": " << result.err;
    }
    // A refused build leaves no file behind, not even an empty one.
    EXPECT_FALSE(std::filesystem::exists(bad));
    EXPECT_FALSE(std::filesystem::exists(path("k.kve")));
    EXPECT_FALSE(std::filesystem::exists(path("l.kvt")));
}

namespace {

// Like ToolRun, but for a run whose memory counts and whose output does not. A status of -1 means
// that the tool was ended by a signal or could not be waited for.
struct Measured {
    int status = -1;
    // Peak resident memory of the run.
    long long peakBytes = 0;
    // Kept because it is the only hint at what went wrong once stdout is thrown away.
    std::string err;
};

// Runs the tool with its output thrown away and measures its peak memory. Under
// `addressLimit` (bytes, 0 for none) an allocation beyond it fails inside the tool.
Measured measureKvfile(const std::vector<std::string>& arguments, const std::filesystem::path& errPath,
                       long long addressLimit = 0)
{
    // The program starts without a shell, so nothing here needs quoting, and what is measured is
    // the tool alone. The first entry is the program's own name, as main() expects it.
    std::vector<std::string> argv {KVFILE_PROGRAM};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const pid_t child = ::fork();
    if (child == 0) {
        const int devNull = ::open("/dev/null", O_WRONLY);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // The child leaves by _exit(), not exit(): it is a copy of the test program and must not
        // flush its buffers or run its exit handlers. The codes 120 and 121 tell a failed
        // redirection from a failed start, and neither is a code the tests expect of the tool.
        if (devNull < 0 || err < 0 || ::dup2(devNull, 1) < 0 || ::dup2(err, 2) < 0)
            ::_exit(120);
        // Set in the child, so the test program keeps its own memory. The limit outlasts execv()
        // and therefore holds for the tool.
        if (addressLimit > 0) {
            const rlimit limit {static_cast<rlim_t>(addressLimit), static_cast<rlim_t>(addressLimit)};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        // execv() wants writable pointers and a null at the end. They point into the strings of
        // argv, which must not change from here on.
        std::vector<char*> pointers;
        for (auto& argument : argv)
            pointers.push_back(argument.data());
        pointers.push_back(nullptr);
        ::execv(KVFILE_PROGRAM, pointers.data());
        ::_exit(121);
    }
    Measured measured;
    int status = 0;
    rusage usage {};
    // wait4() reports the usage of this one child. A total over all children would keep the
    // highest peak seen so far, and a small run after a big one would look big.
    if (::wait4(child, &status, 0, &usage) != child)
        return measured;
    measured.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Linux counts ru_maxrss in units of 1024 bytes.
    measured.peakBytes = static_cast<long long>(usage.ru_maxrss) * 1024;
    measured.err = readFileBytes(errPath.string()).value_or("");
    return measured;
}

std::string studentListHead(long long rows, long long columns)
{
    // The shape is what the file claims, not what follows: the caller decides how many cells come
    // after it. For 3 rows and 2 columns the head ends in "3;2;".
    return "207;0;0;0;0;0;0;0;0;0;" + std::to_string(rows) + ";" + std::to_string(columns) + ";";
}

} // namespace

// The bound is on the peak, while the shape may promise far more cells than the file has bytes.
// Keeping a string for each promised cell would break it at once.
TEST_F(KvfileTool, DumpOfAStudentListOfAnyShapeTakesAtMostThreeTimesItsSize)
{
    // Damaged or hostile lists as big as a reader takes, every cell as short as it can be.
    constexpr std::size_t Size = MaxFileBytes;
    // A syllable is two bytes in CP949 and its separator one, so this gives a cell for every three
    // bytes. The 64 bytes held back are for the head, which takes at most 33 with the shapes
    // below, so the file stays within the size a reader accepts.
    const std::string syllables = [] {
        std::string cells;
        const std::string syllable = cp949::fromUtf8Lossy("가") + ";";
        while (cells.size() + syllable.size() <= Size - 64)
            cells += syllable;
        return cells;
    }();
    // The shortest cell there is: empty, with one byte for its separator.
    const std::string separators(Size - 64, ';');
    struct Case {
        const char* what;
        long long rows, columns;
        // A reference, because the cases share two strings of nearly the largest file size; copies
        // would cost the test program that much again for each case.
        const std::string& cells;
    };
    // Long columns and long rows are both here, as a reader could hold on to memory per row or per
    // column. The square claims 9999 by 9999, nearly a hundred million cells.
    const Case cases[] = {{"separators, one column", 99999999, 1, separators},
                          {"separators, one row", 1, 99999999, separators},
                          {"syllables, one column", 99999999, 1, syllables},
                          {"syllables, five columns", 99999999, 5, syllables},
                          {"syllables, square", 9999, 9999, syllables}};
    // The peak of a tiny file is what the program costs by itself. It is taken off below, so that
    // only the growth with the input is measured.
    const Measured small = measureKvfile({"dump", Data + "class.kvl"}, scratch_ / "err.txt");
    ASSERT_EQ(small.status, 0) << small.err;
    for (const Case& c : cases) {
        const std::string file = write("big.kvl", studentListHead(c.rows, c.columns) + c.cells);
        // A run far beyond its bound ends at this limit rather than taking the machine.
        const Measured big = measureKvfile({"dump", file}, scratch_ / "err.txt",
                                           8 * static_cast<long long>(Size) + (512 << 20));
        EXPECT_EQ(big.status, 0) << c.what << ": " << big.err;
        // Three times the input, beyond the cost of the small run. Reading the file whole already
        // takes one of the three.
        EXPECT_LE(big.peakBytes - small.peakBytes, 3 * static_cast<long long>(Size)) << c.what;
    }
}

TEST_F(KvfileTool, BuildOfAStudentListOfAnyShapeTakesAtMostThreeTimesItsSize)
{
    // The JSON of lists as big as the tool reads, every cell and row as short as it can be,
    // built into a .kvl.
    struct Case {
        const char* what;
        // The JSON is put together from the start of the list, a piece repeated until the size is
        // reached, and an end without a comma that closes the list.
        std::string head, repeated, last;
    };
    // Different shapes strain different things: many rows, many cells in a row, or rows with
    // nothing in them. In the last case the first row has eight cells, so each short row after it
    // stands for eight although the text has one.
    const Case cases[] = {
        {"one syllable a row", "[", R"(["가"],)", R"(["가"]])"},
        {"five short cells a row", "[", R"(["1", "가", "남자", "", "x"],)", R"(["1", "가", "남자", "", "x"]])"},
        {"empty cells", "[", R"([""],)", R"([""]])"},
        {"empty rows", "[", "[],", "[]]"},
        {"one long row", "[[", R"("",)", R"(""]])"},
        {"short rows under a long one", R"([["a", "b", "c", "d", "e", "f", "g", "h"],)", R"([""],)", R"([""]])"},
    };
    const Measured small = measureKvfile({"dump", Data + "class.kvl"}, scratch_ / "err.txt");
    ASSERT_EQ(small.status, 0) << small.err;
    for (const Case& c : cases) {
        std::string json = R"({"kind": "kvl", "students": )" + c.head;
        // Counts the next piece, the end and the closing brace before adding, so the finished text
        // is still smaller than MaxFileBytes and is not refused for its size.
        while (json.size() + c.repeated.size() + c.last.size() + 1 < MaxFileBytes)
            json += c.repeated;
        json += c.last + "}";
        const std::string file = write("big.json", json);
        const Measured big = measureKvfile({"build", file, path("big.kvl")}, scratch_ / "err.txt",
                                           8 * static_cast<long long>(MaxFileBytes) + (512 << 20));
        EXPECT_EQ(big.status, 0) << c.what << ": " << big.err;
        // Measured against the JSON, not the .kvl it becomes.
        EXPECT_LE(big.peakBytes - small.peakBytes, 3 * static_cast<long long>(json.size())) << c.what;
        // Low memory alone proves little; the file must really have been written.
        EXPECT_TRUE(std::filesystem::exists(path("big.kvl"))) << c.what;
    }
}

TEST_F(KvfileTool, DumpOfAStudentListPrintsEveryCellOfItsShape)
{
    // Cut short after two cells of a 3 by 2 table: the rest of the shape is empty.
    const std::string file = write("cut.kvl",
                                   studentListHead(3, 2) + cp949::fromUtf8Lossy("가;\"x\\;") + std::string("\x01", 1));
    // After the head come "가", then a cell of a quote, an x and a backslash, then a single 01 byte
    // with no separator behind it. The unfinished cell still counts as the third one, and the
    // quote, the backslash and the control byte have to be escaped in the JSON to come back
    // unchanged.
    const Json dumped = dump({"dump", file});
    ASSERT_TRUE(dumped.contains("students"));
    // All three rows are there with two cells each, though the bytes end inside the second.
    EXPECT_EQ(rowsOf(dumped.at("students")),
              (std::vector<std::vector<std::string>> {{"가", "\"x\\"}, {"\x01", ""}, {"", ""}}));
}

TEST_F(KvfileTool, RunningOutOfMemoryIsAFailureWithOneLine)
{
    // A row is 12 bytes, so the loop ends at most 11 bytes past its bound. The frame around the
    // rows adds 35, which still fits into the 64 held back: the run must fail for want of memory,
    // not because the file is too big.
    std::string rows;
    while (rows.size() < MaxFileBytes - 64)
        rows += "[\"가\", \"\"],";
    const std::string json = write("big.json", R"json({"kind": "kvl", "students": [)json" + rows + "[\"\"]]}");
    const std::string kvl = write("big.kvl", studentListHead(99999999, 1) + std::string(MaxFileBytes - 64, ';'));
    for (const auto& arguments :
         {std::vector<std::string> {"build", json, path("out.kvl")}, std::vector<std::string> {"dump", kvl}}) {
        // 48 << 20 is 48 MiB of address space, for program, libraries and data together.
        const Measured run = measureKvfile(arguments, scratch_ / "err.txt", 48 << 20);
        // A status of 2 means that the tool caught the failed allocation and ended by itself; an
        // abort would give -1.
        EXPECT_EQ(run.status, 2) << arguments.front() << ": " << run.err;
        ASSERT_FALSE(run.err.empty()) << arguments.front();
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << arguments.front() << ": " << run.err;
    }
    // The build that ran out of memory must not leave a partial file.
    EXPECT_FALSE(std::filesystem::exists(path("out.kvl")));
}

TEST_F(KvfileTool, DrawSeatsSeatsEveryStudentOnceUnderTheFileRules)
{
    const Json file = dump({"dump", Data + "draw.kvc"});
    // Filled by position, so the order must follow the fields of Classroom. Gender and fixed are
    // strings of the same form, and swapping them would still compile.
    const Classroom room {file.at("active").get<std::string>(), file.at("gender").get<std::string>(),
                          file.at("fixed").get<std::string>(), numbersOf(file.at("seated")),
                          rowsOf(file.at("students"))};
    // The fixture's "@setup@" asks for no repeated deskmate and no same seat.
    ASSERT_EQ(numbersOf(file.at("setup")), (std::vector<int> {0, 0, 3, 0, 0, 1, 1, 0}));

    // Includes 0 and 4294967295, the two ends of the range a seed may have.
    for (const char* seed : {"0", "1", "2", "12345", "4294967295"}) {
        const Json drawn = dump({"draw-seats", Data + "draw.kvc", "--seed", seed});
        ASSERT_EQ(drawn.at("result").get<std::string>(), "ok") << seed;
        const auto seating = numbersOf(drawn.at("seating"));
        const auto order = numbersOf(drawn.at("order"));
        // 16 rows of 18 cells. The loop below runs to 288 and relies on this check.
        ASSERT_EQ(seating.size(), 288u);
        // One entry for each row of the list with the heading counted, so that row 0 stands for
        // itself.
        ASSERT_EQ(order.size(), room.students.size());
        // Order 0 is the list order: rows are list positions.
        for (std::size_t row = 0; row < order.size(); ++row)
            EXPECT_EQ(order[row], static_cast<int>(row)) << seed;
        EXPECT_EQ(rowsOf(drawn.at("students")), room.students) << seed;

        // Counted by list position; entry 0 belongs to the heading and stays unused.
        std::vector<int> seatedTimes(room.students.size(), 0);
        for (int cell = 0; cell < 288; ++cell) {
            const auto c = static_cast<std::size_t>(cell);
            const int student = seating[c];
            if (student == 0)
                continue;
            // These two stop the test before the number is used as an index. A value that was not
            // a number has become -1 and ends here as well.
            ASSERT_GT(student, 0);
            ASSERT_LT(student, static_cast<int>(room.students.size()));
            ++seatedTimes[static_cast<std::size_t>(student)];
            EXPECT_EQ(room.active[c], '1') << seed << " cell " << cell;
            const std::string& gender = room.students[static_cast<std::size_t>(student)][3];
            EXPECT_EQ(room.gender[c], gender == "남자" ? '0' : '1') << seed << " cell " << cell;
            // A fixed mark counts only where somebody sat. On an empty cell it holds nobody, and
            // the seat is treated like any other.
            const bool fixedHere = room.fixed[c] == '1' && room.seated[c] != 0;
            // The rule against the same seat gives way for a fixed student, who has to be in the
            // old place.
            EXPECT_TRUE(fixedHere || room.seated[c] != student) << seed << " same seat " << cell;
            if (fixedHere) {
                EXPECT_EQ(student, room.seated[c]) << seed;
            }
            // Cell 17 of a row has nobody to its right. Leaving it out also keeps c + 1 inside the
            // seating, since the last cell, 287, is the end of the sixteenth row. Each pair is
            // looked at once, from its left seat.
            if (cell % 18 != 17 && seating[c + 1] != 0) {
                EXPECT_FALSE(wereDeskmates(room, student, seating[c + 1])) << seed << " beside " << cell;
            }
        }
        // Exactly once: 0 would be a student left standing, 2 a student on two seats.
        for (std::size_t student = 1; student < seatedTimes.size(); ++student)
            EXPECT_EQ(seatedTimes[student], 1) << seed << " student " << student;
        EXPECT_EQ(seating[0], 1) << "the fixed student stays";
    }
}

// The file's seating rules bind a draw as they bind the runner's: without them a fair share
// of these seeds seats a kept-apart pair together.
TEST_F(KvfileTool, DrawSeatsKeepsTheFilesSeatingRules)
{
    Json file = dump({"dump", Data + "draw.kvc"});
    // Set on a dump of the fixture, so students, seats and earlier seating are the same as in the
    // other draw tests and only the rules are new.
    file["rules"] = Json::parse(R"json({"frontRows": 1, "memoryLength": 0, "front": [], "memory": [],
        "keptApart": [[2, 4, "주변 금지"], [3, 5, "짝 금지"]]})json");
    // The dump goes back in with its "messages" and "diagnostics"; a build has to accept them.
    const ToolRun built = run({"build", write("ruled.json", file.dump()), path("ruled.kvc")});
    ASSERT_EQ(built.status, 0) << built.err;
    // Without `around` only the seats left and right in the same row are near; with it, the eight
    // cells about a seat are. Cells 20 and 37 are row 1, column 2 and row 2, column 1: near with
    // `around`, not near without.
    const auto near = [](int a, int b, bool around) {
        const int rows = std::abs(a / 18 - b / 18);
        return a != b && std::abs(a % 18 - b % 18) <= 1 && (rows == 0 || (around && rows == 1));
    };
    // Many seeds, because a draw that ignored the rules could still keep the pairs apart by
    // chance.
    for (int seed = 1; seed <= 20; ++seed) {
        const Json drawn = dump({"draw-seats", path("ruled.kvc"), "--seed", std::to_string(seed)});
        ASSERT_EQ(drawn.at("result").get<std::string>(), "ok") << seed;
        const auto seating = numbersOf(drawn.at("seating"));
        const auto cellOf = [&](int student) {
            return static_cast<int>(std::find(seating.begin(), seating.end(), student) - seating.begin());
        };
        EXPECT_FALSE(near(cellOf(2), cellOf(4), true)) << seed;
        EXPECT_FALSE(near(cellOf(3), cellOf(5), false)) << seed;
    }
}

TEST_F(KvfileTool, DrawSeatsDependsOnlyOnTheSeed)
{
    const std::vector<std::string> arguments {"draw-seats", Data + "draw.kvc", "--seed", "99"};
    const ToolRun first = run(arguments);
    ASSERT_EQ(first.status, 0) << first.err;
    // The printed bytes are compared, so not only the seating but everything else in the output
    // has to repeat.
    EXPECT_EQ(run(arguments).out, first.out);

    std::set<std::vector<int>> seatings;
    for (int seed = 1; seed <= 8; ++seed)
        seatings.insert(
            numbersOf(dump({"draw-seats", Data + "draw.kvc", "--seed", std::to_string(seed)}).at("seating")));
    // More than one seating among eight is enough to show that the seed is used. All eight are not
    // required to differ, as two seeds may happen to agree.
    EXPECT_GT(seatings.size(), 1u);
}

TEST_F(KvfileTool, DrawSeatsRevealOrderNamesTheSameSeating)
{
    // Order 0 leaves the list as it is, which makes this draw the measure for the ten others with
    // the same seed.
    const Json listed = dump({"draw-seats", Data + "draw.kvc", "--seed", "2024", "--order", "0"});
    const auto listSeating = numbersOf(listed.at("seating"));
    const auto listStudents = rowsOf(listed.at("students"));
    for (int placementOrder = 1; placementOrder <= 10; ++placementOrder) {
        const Json drawn = dump(
            {"draw-seats", Data + "draw.kvc", "--seed", "2024", "--order", std::to_string(placementOrder)});
        ASSERT_EQ(drawn.at("result").get<std::string>(), "ok") << placementOrder;
        const auto seating = numbersOf(drawn.at("seating"));
        const auto order = numbersOf(drawn.at("order"));
        const auto students = rowsOf(drawn.at("students"));
        ASSERT_EQ(order.size(), listStudents.size());
        // A copy, since the order itself is still needed below. Sorted, a permutation is simply 0,
        // 1, 2 and so on; a student named twice or left out breaks the run.
        auto sorted = order;
        std::sort(sorted.begin(), sorted.end());
        for (std::size_t row = 0; row < sorted.size(); ++row)
            EXPECT_EQ(sorted[row], static_cast<int>(row)) << placementOrder << ": the order map is a permutation";
        // The heading is never moved.
        EXPECT_EQ(order[0], 0);
        // Row r stands for list position order[r]: the same student on the same seat.
        for (std::size_t cell = 0; cell < seating.size(); ++cell)
            EXPECT_EQ(seating[cell] == 0 ? 0 : order[static_cast<std::size_t>(seating[cell])], listSeating[cell])
                << placementOrder << " cell " << cell;
        // Column 0 is the running number and is given anew from the top. The other columns travel
        // with the student, so the comparison starts at the second cell.
        for (std::size_t row = 1; row < students.size(); ++row) {
            const auto& from = listStudents[static_cast<std::size_t>(order[row])];
            EXPECT_EQ(students[row][0], std::to_string(row)) << "the running number stays with the row";
            EXPECT_TRUE(std::equal(students[row].begin() + 1, students[row].end(), from.begin() + 1)) << placementOrder;
        }
    }

    const Json reversed = dump({"draw-seats", Data + "draw.kvc", "--seed", "2024", "--order", "1"});
    // Nine entries: the heading in its place and the eight students backwards.
    EXPECT_EQ(numbersOf(reversed.at("order")), (std::vector<int> {0, 8, 7, 6, 5, 4, 3, 2, 1}));
    const auto byNumber = rowsOf(
        dump({"draw-seats", Data + "draw.kvc", "--seed", "2024", "--order", "2"}).at("students"));
    // Starts at row 2, whose forerunner is the first student and not the heading. Compared as
    // numbers, for as text "10" would come before "9".
    for (std::size_t row = 2; row < byNumber.size(); ++row)
        EXPECT_LE(std::stoi(byNumber[row - 1][1]), std::stoi(byNumber[row][1]));
}

TEST_F(KvfileTool, DrawSeatsFailsWhereTheRulesAllowNoSeating)
{
    // One seat, and its previous student may not sit there again: the file's own rule.
    const Json failed = dump({"draw-seats", Data + "impossible.kvc", "--seed", "5"});
    // A draw that finds no seating is a result, not an error of the tool: dump() has checked that
    // the status is 0 and stderr empty.
    EXPECT_EQ(failed.at("result").get<std::string>(), "fail");
    EXPECT_EQ(numbersOf(failed.at("order")), (std::vector<int> {0, 1}));
    // An option on the command line goes before the setting in the file, here to switch off the
    // one rule that stands in the way.
    const Json relaxed = dump({"draw-seats", Data + "impossible.kvc", "--seed", "5", "--no-same-seat", "0"});
    EXPECT_EQ(relaxed.at("result").get<std::string>(), "ok");
    EXPECT_EQ(numbersOf(relaxed.at("seating"))[0], 1);
}

TEST_F(KvfileTool, DrawSeatsGenderRuleCanBeSwitchedOff)
{
    const Json file = dump({"dump", Data + "draw.kvc"});
    const auto students = rowsOf(file.at("students"));
    const std::string gender = file.at("gender").get<std::string>();
    // Counts over 20 seeds how many students sit on a seat of the other gender. The deskmate and
    // same-seat rules are off in both runs, so the gender rule is the only thing that differs.
    auto mixedSeats = [&](const std::string& noGender) {
        int mixed = 0;
        for (int seed = 1; seed <= 20; ++seed) {
            const auto seating = numbersOf(dump({"draw-seats", Data + "draw.kvc", "--seed", std::to_string(seed),
                                                 "--no-gender", noGender, "--no-deskmate", "0", "--no-same-seat", "0"})
                                               .at("seating"));
            for (std::size_t cell = 0; cell < seating.size(); ++cell) {
                // The two comparisons answer "is a boy" and "is a boy's seat"; where they differ,
                // the seat is mixed.
                if (seating[cell] != 0)
                    mixed += (students[static_cast<std::size_t>(seating[cell])][3] == "남자") != (gender[cell] == '0')
                        ? 1
                        : 0;
            }
        }
        return mixed;
    };
    // With the rule on, not one seat in all the draws may be mixed. With it off, one is enough to
    // show that the option has an effect.
    EXPECT_EQ(mixedSeats("0"), 0);
    EXPECT_GT(mixedSeats("1"), 0);
}

TEST_F(KvfileTool, DrawSeatsAutoShuffleOnlyChecks)
{
    const Json file = dump({"dump", Data + "draw.kvc"});
    const Json shuffle = dump({"draw-seats", Data + "draw.kvc", "--seed", "3", "--method", "2", "--order", "1"});
    EXPECT_EQ(shuffle.at("result").get<std::string>(), "ok");
    // Method 2 gives back the earlier seating untouched, whatever the seed.
    EXPECT_EQ(numbersOf(shuffle.at("seating")), numbersOf(file.at("seated")));
    // Order 1 was asked for and would turn the list round, as the test above shows, but with this
    // method the order stays as it is.
    EXPECT_EQ(numbersOf(shuffle.at("order")), (std::vector<int> {0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(rowsOf(shuffle.at("students")), rowsOf(file.at("students")));

    // A single seat leaves nothing to swap.
    const Json single = dump({"draw-seats", Data + "impossible.kvc", "--seed", "3", "--method", "2"});
    EXPECT_EQ(single.at("result").get<std::string>(), "fail");
    // Even a "fail" prints the seating as it was, with the one student still in place.
    EXPECT_EQ(numbersOf(single.at("seating"))[0], 1);
}

TEST_F(KvfileTool, DrawDutiesIsRepeatableAndGivesEveryDutyToADifferentStudent)
{
    const auto students = rowsOf(dump({"dump", Data + "rotation.kvt"}).at("students"));
    for (const char* method : {"0", "1"}) {
        const std::vector<std::string> arguments {"draw-duties", Data + "rotation.kvt", "--seed", "31337", "--method",
                                                  method};
        // Runs the tool directly and not through dump(), since the raw text is needed for the
        // comparison with the second run.
        const ToolRun first = run(arguments);
        ASSERT_EQ(first.status, 0) << first.err;
        EXPECT_EQ(run(arguments).out, first.out) << method;

        const Json drawn = *JsonParser::parse(first.out).value;
        EXPECT_EQ(drawn.at("result").get<std::string>(), "ok");
        // "message" is there only when a draw fails, so a caller may take the key itself as a
        // sign.
        EXPECT_FALSE(drawn.contains("message"));
        const auto duties = rowsOf(drawn.at("duties"));
        // The heading and three duties.
        ASSERT_EQ(duties.size(), 4u);
        EXPECT_EQ(duties[0], (std::vector<std::string> {"당번명", "해당 학생", "학생 No."}));
        std::set<std::string> numbers;
        for (std::size_t row = 1; row < duties.size(); ++row) {
            // The duty names its student twice, by name and by number. The number is checked
            // against the list before it serves as an index, and then has to lead to the same
            // name.
            const int number = std::stoi(duties[row][2]);
            ASSERT_GE(number, 1);
            ASSERT_LT(number, static_cast<int>(students.size()));
            EXPECT_EQ(duties[row][1], students[static_cast<std::size_t>(number)][2]) << method;
            numbers.insert(duties[row][2]);
        }
        // A set drops repeats, so three entries mean three different students.
        EXPECT_EQ(numbers.size(), 3u) << method;
    }
}

TEST_F(KvfileTool, DrawDutiesNoRepeatKeepsNobodyOnTheirDuty)
{
    // The fixture's duties were held by students 1, 2 and 3, and it sets the option.
    int kept = 0;
    for (int seed = 1; seed <= 20; ++seed) {
        const std::string s = std::to_string(seed);
        const auto duties = rowsOf(
            dump({"draw-duties", Data + "rotation.kvt", "--seed", s, "--method", "1"}).at("duties"));
        // Duty r was held by student r, so the row number is also the number that must not come up
        // again.
        for (std::size_t row = 1; row < duties.size(); ++row)
            EXPECT_NE(duties[row][2], std::to_string(row)) << "seed " << seed;
        // The same seed with the file's own option switched off.
        const auto free = rowsOf(
            dump({"draw-duties", Data + "rotation.kvt", "--seed", s, "--method", "1", "--no-repeat", "0"})
                .at("duties"));
        for (std::size_t row = 1; row < free.size(); ++row)
            kept += free[row][2] == std::to_string(row) ? 1 : 0;
    }
    // Sums up 60 duties, three for each of 20 seeds. It guards the check above, which would mean
    // nothing if no draw ever gave a duty back to its holder.
    EXPECT_GT(kept, 0) << "without the option a duty may stay with its holder";
}

TEST_F(KvfileTool, DrawDutiesGivesTheEngineMessageWhereNoDrawCanEnd)
{
    const auto before = rowsOf(dump({"dump", Data + "stuck.kvt"}).at("duties"));
    const Json stuck = dump({"draw-duties", Data + "stuck.kvt", "--seed", "1", "--method", "1"});
    EXPECT_EQ(stuck.at("result").get<std::string>(), "fail");
    EXPECT_EQ(stuck.at("message").get<std::string>(), DutyAssignmentEngine::NoRepeatImpossibleMessage);
    // When the all-at-once draw fails, the duties come out as they were in the file, with nothing
    // half assigned.
    EXPECT_EQ(rowsOf(stuck.at("duties")), before);
    EXPECT_EQ(dump({"draw-duties", Data + "stuck.kvt", "--seed", "1", "--method", "1", "--no-repeat", "0"})
                  .at("result")
                  .get<std::string>(),
              "ok");

    // Two students of one name: the one-by-one draw runs out of names after the first duty,
    // while the all-at-once draw tells them apart by their numbers.
    const Json sameName = dump({"draw-duties", Data + "samename.kvt", "--seed", "1", "--method", "0"});
    EXPECT_EQ(sameName.at("result").get<std::string>(), "fail");
    EXPECT_EQ(sameName.at("message").get<std::string>(), OneByOneDutyDraw::NoNameLeftMessage);
    // Unlike the all-at-once draw, the one-by-one draw keeps what it had given out before it got
    // stuck: the first duty has its student, the second still has the number 0.
    const auto partial = rowsOf(sameName.at("duties"));
    EXPECT_EQ(partial[1][1], "김하늘");
    EXPECT_EQ(partial[2][2], "0");
    EXPECT_EQ(
        dump({"draw-duties", Data + "samename.kvt", "--seed", "1", "--method", "1"}).at("result").get<std::string>(),
        "ok");
}
