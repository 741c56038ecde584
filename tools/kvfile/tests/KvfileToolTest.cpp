#include "CivilDate.h"
#include "FileIo.h"
#include "FileMessages.h"
#include "Json.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>

using namespace kelvora;

namespace {

const std::string Data = std::string(KELVORA_TEST_DATA) + "/tests/data/";

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the built tool with the arguments, each quoted for the shell.
ToolRun kvfile(const std::vector<std::string>& arguments, const std::filesystem::path& scratch)
{
    std::string command = std::string("'") + KVFILE_PROGRAM + "'";
    for (const auto& argument : arguments)
        command += " '" + argument + "'";
    const auto outPath = scratch / "stdout.txt";
    const auto errPath = scratch / "stderr.txt";
    command += " >'" + outPath.string() + "' 2>'" + errPath.string() + "'";
    const int raw = std::system(command.c_str());
    ToolRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = readFileBytes(outPath.string()).value_or("");
    run.err = readFileBytes(errPath.string()).value_or("");
    return run;
}

class KvfileTool : public ::testing::Test {
protected:
    void SetUp() override
    {
        scratch_ = std::filesystem::temp_directory_path()
                   / ("kvfile_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(scratch_);
        std::filesystem::create_directories(scratch_);
    }
    void TearDown() override { std::filesystem::remove_all(scratch_); }

    ToolRun run(const std::vector<std::string>& arguments) { return kvfile(arguments, scratch_); }

    // Dumps a file and parses the output; fails the test when either goes wrong.
    Json dump(const std::vector<std::string>& arguments)
    {
        const ToolRun result = run(arguments);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, "");
        auto parsed = Json::parse(result.out);
        EXPECT_TRUE(parsed.value) << parsed.error;
        return parsed.value.value_or(Json::object());
    }

    std::string path(const std::string& name) const { return (scratch_ / name).string(); }

    std::string write(const std::string& name, const std::string& text) const
    {
        EXPECT_TRUE(saveFileAtomically(path(name), text));
        return path(name);
    }

    std::filesystem::path scratch_;
};

std::vector<std::string> keysOf(const Json& object)
{
    std::vector<std::string> keys;
    for (const auto& member : object.members())
        keys.push_back(member.first);
    return keys;
}

std::vector<std::string> messagesOf(const Json& object)
{
    std::vector<std::string> messages;
    if (const Json* list = object.find("messages"))
        for (const auto& message : list->items())
            messages.push_back(message.asString());
    return messages;
}

} // namespace

TEST_F(KvfileTool, DumpGivesTheKeysOfWhatWasRead)
{
    using Keys = std::vector<std::string>;
    struct Case {
        const char* file;
        Keys keys;
    };
    const Case cases[] = {
        {"class.kvt", {"kind", "messages", "version", "students", "duties", "sound", "image", "setup", "lastmodify", "information"}},
        {"partial.kvt", {"kind", "messages", "version", "information"}},
        {"class.kve", {"kind", "messages", "version", "students", "votes", "sound", "lastmodify", "information"}},
        {"class.kvr", {"kind", "messages", "version", "date", "votes", "tallies"}},
        {"class.kvl", {"kind", "messages", "version", "students"}},
        {"v206.kvc", {"kind", "messages", "version", "students", "layout", "shown", "active", "gender", "seated", "fixed", "sound",
                      "image", "setup", "lastmodify", "information"}},
        {"room.kvp", {"kind", "messages", "version", "layout", "shown", "active", "gender"}},
        {"setup_seat.vtd", {"kind", "messages", "colors", "hide_fixed", "font", "front_label", "sounds_off", "auto_focus",
                            "window_mode", "resolution", "depth"}},
        {"setup_dang.vtd", {"kind", "messages", "sounds_off", "window_mode"}},
        {"setup.vtd", {"kind", "messages", "update_check", "notice", "tray", "hide_on_start"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keysOf(dump({"dump", Data + c.file})), c.keys) << c.file;
}

TEST_F(KvfileTool, DumpShowsValuesAsTheReadersReadThem)
{
    const Json duty = dump({"dump", Data + "class.kvt"});
    EXPECT_EQ(duty.find("kind")->asString(), "kvt");
    EXPECT_EQ(duty.find("duties")->items()[1].items()[0].asString(), "칠판 지우기");
    EXPECT_EQ(duty.find("image")->find("path")->asString(), "C:\\사진\\교실.jpg");
    EXPECT_TRUE(duty.find("image")->find("random")->asBool());
    EXPECT_EQ(duty.find("setup")->items()[0].asInt(), 1);

    const Json result = dump({"dump", Data + "class.kvr"});
    EXPECT_EQ(result.find("tallies")->items()[0].items()[0].asInt(), 12);
    EXPECT_EQ(result.find("votes")->find("items")->items()[1].find("answers")->items()[3].asString(), "가나다1");

    // Version 206 has six seating settings: the two the gates skip are null.
    const Json seats = dump({"dump", Data + "v206.kvc"});
    const auto& setup = seats.find("setup")->items();
    ASSERT_EQ(setup.size(), 8u);
    EXPECT_EQ(setup[5].asInt(), 1);
    EXPECT_TRUE(setup[6].isNull());
    EXPECT_TRUE(setup[7].isNull());
    EXPECT_EQ(seats.find("gender")->asString().substr(0, 20), "01000000000000000020");
    EXPECT_EQ(seats.find("seated")->items()[18].asInt(), 3);
    EXPECT_EQ(seats.find("fixed")->asString().substr(0, 2), "10");

    const Json screen = dump({"dump", Data + "setup_seat.vtd"});
    EXPECT_EQ(screen.find("font")->asString(), "굴림");
    EXPECT_TRUE(screen.find("auto_focus")->asBool());
}

TEST_F(KvfileTool, EditorAndRunnerReadersGiveTheirOwnMessages)
{
    const Json editor = dump({"dump", Data + "newer.kvt"});
    EXPECT_EQ(messagesOf(editor), (std::vector<std::string>{messages::NewerFile, messages::NewerBlock}));
    EXPECT_EQ(editor.find("duties")->items()[1].items()[2].asString(), "0");

    const Json runner = dump({"dump", Data + "newer.kvt", "--reader", "runner"});
    EXPECT_EQ(messagesOf(runner), (std::vector<std::string>{messages::NewerFile}));
    EXPECT_EQ(runner.find("duties")->items()[1].items()[2].asString(), "7");
    EXPECT_EQ(runner.find("version")->asInt(), 208);

    // --kind overrides the name: the same bytes read as a vote file know no "@danglist@".
    const Json asVote = dump({"dump", Data + "newer.kvt", "--kind", "kve"});
    EXPECT_EQ(asVote.find("kind")->asString(), "kve");
    EXPECT_EQ(messagesOf(asVote).front(), messages::NewerFile);
    EXPECT_EQ(messagesOf(asVote).back(), messages::UnreadContent);
}

TEST_F(KvfileTool, RoundTripKeepsTheBytesOfWellFormedFiles)
{
    for (const char* file : {"class.kvt", "class.kve", "class.kvr", "class.kvl", "room.kvp", "setup_seat.vtd", "setup_dang.vtd",
                             "setup.vtd"}) {
        const std::string out = path(std::string("copy_") + file);
        const ToolRun result = run({"roundtrip", Data + file, out, "--kind", dump({"dump", Data + file}).find("kind")->asString()});
        EXPECT_EQ(result.status, 0) << file << result.err;
        EXPECT_EQ(readFileBytes(out), readFileBytes(Data + file)) << file;
    }

    // An older seat change file comes back as the writer's own version with the date kept.
    const ToolRun result = run({"roundtrip", Data + "v206.kvc", path("new.kvc")});
    ASSERT_EQ(result.status, 0) << result.err;
    const Json written = dump({"dump", path("new.kvc")});
    EXPECT_EQ(written.find("version")->asInt(), 208);
    EXPECT_EQ(written.find("lastmodify")->asString(), "2008-12-01");
    EXPECT_EQ(written.find("setup")->items()[6].asInt(), 0);
}

TEST_F(KvfileTool, BuildThenDumpGivesTheSameData)
{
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
    EXPECT_EQ(read.find("students")->items()[1].items()[2].asString(), "홍길동");
    const Json& items = *read.find("votes")->find("items");
    EXPECT_EQ(items.items().size(), 5u);
    EXPECT_EQ(items.items()[0].find("answers")->items()[1].asString(), "가을");
    EXPECT_EQ(items.items()[1].find("answers")->items()[0].asString(), "가나다1");
    EXPECT_EQ(items.items()[4].find("question")->asString(), "");
    EXPECT_TRUE(read.find("sound")->find("random")->asBool());
    EXPECT_EQ(read.find("lastmodify")->asString(), "2024-05-06");
    EXPECT_EQ(read.find("information")->asString(), "학급 회의");

    // Keys left out take a new document's values, and the date is today's.
    const ToolRun minimal = run({"build", write("duty.json", R"json({"kind": "kvt"})json"), path("duty.kvt")});
    ASSERT_EQ(minimal.status, 0) << minimal.err;
    const Json duty = dump({"dump", path("duty.kvt")});
    EXPECT_EQ(duty.find("lastmodify")->asString(), CivilDate::today().stored());
    EXPECT_EQ(duty.find("information")->asString(), "(설명)");
    EXPECT_EQ(duty.find("duties")->items()[1].items()[1].asString(), "(없음)");
    EXPECT_EQ(duty.find("students")->items().size(), 2u);
}

TEST_F(KvfileTool, FailuresExitWithTwoAndOneLineOnStderr)
{
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
    };
    const std::string bad = path("missing/out.kvt");
    const Case cases[] = {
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
        {"eight-byte answer", {"build", write("d.json", R"json({"kind": "kve", "votes": {"items": [{"answers": ["가나다라"]}]}})json"), path("d.kve")}},
        {"500-byte question", {"build", write("e.json", "{\"kind\": \"kve\", \"votes\": {\"items\": [{\"question\": \"" + std::string(500, 'q') + "\"}]}}"), path("e.kve")}},
        {"semicolon in a cell", {"build", write("f.json", R"json({"kind": "kvl", "students": [["a;b"]]})json"), path("f.kvl")}},
        {"bad date", {"build", write("g.json", R"json({"kind": "kvr", "date": "2024-13-01"})json"), path("g.kvr")}},
        {"short seat digits", {"build", write("h.json", R"json({"kind": "kvp", "shown": "101"})json"), path("h.kvp")}},
        {"unwritable output", {"build", write("i.json", R"json({"kind": "kvt"})json"), bad}},
        {"roundtrip of a missing file", {"roundtrip", path("nothing.kve"), path("j.kve")}},
    };
    for (const auto& c : cases) {
        const ToolRun result = run(c.arguments);
        EXPECT_EQ(result.status, 2) << c.what;
        EXPECT_EQ(result.out, "") << c.what;
        ASSERT_FALSE(result.err.empty()) << c.what;
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << c.what << ": " << result.err;
    }
    EXPECT_FALSE(std::filesystem::exists(bad));
}
