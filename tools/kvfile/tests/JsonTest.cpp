/*
 * Checks the JSON layer below the tool: the parser, the writer and the cell table that takes the
 * place of the big lists. The parser is fed good and malformed text, and its values, error words
 * and positions are compared exactly. The writer is held to its exact layout and to reading back.
 * The table tests go through parseSource() or fill a CellTable row by row, then compare its block
 * with the one StudentListBlock writes for the same cells.
 */
#include "core/StudentList.h"
#include "core/StudentListBlock.h"
#include "kvfile/JsonParser.h"
#include "kvfile/JsonWriter.h"

#include <gtest/gtest.h>
#include <regex>

using namespace kelvora;
using namespace kelvora::kvfile;

TEST(Json, ParsesEveryKindOfValueInOrder)
{
    const auto parsed = JsonParser::parse(
        R"( {"b": [1, -2.5, 3e2, true, false, null], "a": {"x": "y"}, "s": "\"\\\/\n\t\u00e9\ud83d\ude00"} )");
    ASSERT_TRUE(parsed.value) << parsed.error;
    const Json& root = *parsed.value;
    ASSERT_EQ(root.size(), 3u);
    // The first key is "b" although "a" sorts before it: members keep the order of the text.
    EXPECT_EQ(root.begin().key(), "b");
    const Json& items = root.at("b");
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(wholeNumber(items[0]), 1);
    EXPECT_EQ(items[1].get<double>(), -2.5);
    EXPECT_FALSE(wholeNumber(items[1]));
    // What counts is the value, not the spelling: 3e2 is the whole number 300, while -2.5 above
    // has none.
    EXPECT_EQ(wholeNumber(items[2]), 300);
    EXPECT_TRUE(items[3].get<bool>());
    EXPECT_TRUE(items[5].is_null());
    EXPECT_EQ(root.at("a").at("x").get<std::string>(), "y");
    EXPECT_EQ(root.at("s").get<std::string>(), "\"\\/\n\t\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(memberOf(root, "missing"), nullptr);
}

TEST(Json, RefusesMalformedText)
{
    // Beside plain syntax errors the list has text that a lenient parser might take: a leading
    // zero, half a surrogate pair, a raw line end inside a string, a repeated key, a number too
    // big for a double, and bytes that are not UTF-8 (a cut sequence, an encoded surrogate, an
    // overlong slash).
    const char* bad[] = {
        "",
        "{",
        "[1,]",
        "{\"a\":1,}",
        "{\"a\" 1}",
        "{a:1}",
        "[1 2]",
        "01",
        "1.",
        "-",
        "1e",
        "tru",
        "\"abc",
        "\"\\x\"",
        "\"\\ud800\"",
        "\"\\udc00\"",
        "\"\\u12\"",
        "\"a\nb\"",
        "\"\xC3\"",
        "\"\xED\xA0\x80\"",
        "1 2",
        "{\"a\":1,\"a\":2}",
        "1e999",
        "\"\xC0\xAF\"",
    };
    for (const char* text : bad) {
        const auto parsed = JsonParser::parse(text);
        EXPECT_FALSE(parsed.value) << text;
        EXPECT_TRUE(std::regex_search(parsed.error, std::regex("^parse error at line [0-9]+, column [0-9]+: ")))
            << text << ": " << parsed.error;
        // The tool promises one line on stderr, so the error text itself may not hold a line end.
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << text;
    }
}

TEST(Json, NestingIsBounded)
{
    // Far deeper than a recursive parser's stack might bear; it has to come back as an error, not
    // a crash. The second text sits exactly on the bound, which is still allowed.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_FALSE(JsonParser::parse(deep).value);
    const std::string allowed = std::string(JsonParser::MaxDepth, '[') + std::string(JsonParser::MaxDepth, ']');
    EXPECT_TRUE(JsonParser::parse(allowed).value);
}

TEST(Json, DumpEscapesAndReadsBack)
{
    Json root = Json::object();
    root["text"] = std::string("줄\n\"바꿈\"\\\x01");
    // FF never occurs in UTF-8. The writer puts U+FFFD in its place, the bytes EF BF BD expected
    // below.
    root["broken"] = std::string("a\xFFz");
    Json numbers = Json::array();
    numbers.push_back(0);
    numbers.push_back(-2);
    numbers.push_back(9999999);
    numbers.push_back(0.5);
    root["numbers"] = numbers;
    Json rows = Json::array();
    rows.push_back(numbers);
    root["rows"] = rows;
    root["empty"] = Json::object();
    // Setting a key again changes its value but not its place: "text" is still printed first.
    root["text"] = "replaced";

    const std::string text = JsonWriter::text(root);
    // An array of plain values stays on one line; an array holding arrays gets a line for each of
    // them. An empty object is printed as {}.
    EXPECT_EQ(text,
              "{\n"
              "  \"text\": \"replaced\",\n"
              "  \"broken\": \"a\xEF\xBF\xBDz\",\n"
              "  \"numbers\": [0, -2, 9999999, 0.5],\n"
              "  \"rows\": [\n"
              "    [0, -2, 9999999, 0.5]\n"
              "  ],\n"
              "  \"empty\": {}\n"
              "}");
    // A second object, because the one above does not survive a round trip: its broken byte has
    // been replaced.
    Json escaped = Json::object();
    escaped["s"] = std::string("줄\n\"바꿈\"\\\x01\t");
    const auto back = JsonParser::parse(JsonWriter::text(escaped));
    ASSERT_TRUE(back.value) << back.error;
    EXPECT_EQ(back.value->at("s").get<std::string>(), "줄\n\"바꿈\"\\\x01\t");
}

TEST(Json, ErrorsSayWhereInTheLibrarysWords)
{
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"{\"kind\": \"kvt\",}",
         "parse error at line 1, column 16: syntax error while parsing object key - unexpected '}'; expected string "
         "literal"},
        {"{\"a\": 1,\n \"a\": 2}", "parse error at line 2, column 4: the key \"a\" stands twice"},
        {"[1,\n 1e999]", "parse error at line 2, column 6: number overflow parsing '1e999'"},
        {"{\"k\\ney\": 1, \"k\\ney\": 2}", "parse error at line 1, column 20: the key \"k ey\" stands twice"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonParser::parse(c.text).error, c.error) << c.text;
        EXPECT_EQ(JsonParser::parseSource(c.text).error, c.error) << c.text;
    }
}

TEST(Json, SourceHoldsTheTopListsAsTablesInTheirPlace)
{
    // Only the lists at the top level become tables, leaving null as a marker of their place. The
    // "students" inside "x" is ordinary JSON and stays as it is.
    const auto parsed = JsonParser::parseSource(
        R"({"kind": "kvt", "students": [["No.", "이름"], ["1"], []], "x": {"students": [["a"]]}, "duties": []})");
    ASSERT_TRUE(parsed.value) << parsed.error;
    const Json& object = parsed.value->object;
    EXPECT_EQ(
        JsonWriter::text(object),
        "{\n  \"kind\": \"kvt\",\n  \"students\": null,\n  \"x\": {\n    \"students\": [\n      [\"a\"]\n    ]\n  },\n"
        "  \"duties\": null\n}");
    ASSERT_EQ(parsed.value->tables.size(), 2u);
    const CellTable& students = parsed.value->tables.at("students");
    EXPECT_EQ(students.error(), "");
    EXPECT_EQ(students.rowCount(), 3u);
    // The widest row sets the width. The rows with one cell and with none are filled up with empty
    // cells, as the list below shows.
    EXPECT_EQ(students.columnCount(), 2u);
    std::vector<std::string> cells;
    students.forEachCell([&cells](std::size_t row, std::size_t column, std::string cell) {
        cells.push_back(std::to_string(row) + "," + std::to_string(column) + ":" + cell);
    });
    EXPECT_EQ(cells, (std::vector<std::string> {"0,0:No.", "0,1:이름", "1,0:1", "1,1:", "2,0:", "2,1:"}));
    EXPECT_EQ(parsed.value->tables.at("duties").rowCount(), 0u);

    // The same table from the plain value, as a dumped file gives it.
    CellStreams none;
    const auto plain = JsonParser::parse(R"({"students": [["No.", "이름"], ["1"], []]})");
    const JsonSource converted = JsonSource::of(*plain.value, none);
    EXPECT_TRUE(converted.object.at("students").is_null());
    // Both ways to a table must give the same bytes, whether it is filled while parsing or from a
    // finished value.
    EXPECT_EQ(converted.tables.at("students").block(207), students.block(207));
}

TEST(Json, TableRefusesTheFirstCellAListCannotHold)
{
    struct Case {
        const char* rows;
        std::string error;
    };
    const std::string cell = "a cell of \"students\" ";
    // Reading order decides which error is told. In the first case "a;b" comes before the number 1
    // and wins; in the second the number comes first. The same holds inside a cell: "x\r;" is
    // refused for its line end, not for the semicolon after it.
    const Case cases[] = {
        {R"([["a;b"], [1]])", cell + "holds \";\", which the file cannot hold"},
        {R"([["a"], [1, "a;b"]])", "\"students cell\" must be a string"},
        {R"([["a"], [{"x": [1]}]])", "\"students cell\" must be a string"},
        {R"([["a"], "b", [";"]])", "every row of \"students\" must be an array of strings"},
        {R"([{"x": 1}])", "every row of \"students\" must be an array of strings"},
        {R"([["a\nb"]])", cell + "holds a line end, which the file cannot hold"},
        {R"([["x\r;"]])", cell + "holds a line end, which the file cannot hold"},
        {R"([["가😀"]])", cell + "holds a character CP949 cannot encode"},
        {R"([["\u00e9"]])", cell + "holds a character CP949 cannot encode"},
        {R"([["ok"], ["\u0000"]])", ""},
    };
    for (const Case& c : cases) {
        const auto parsed = JsonParser::parseSource(std::string(R"({"students": )") + c.rows + "}");
        // The text is valid JSON in each case, so parsing succeeds and the refusal is found in the
        // table alone.
        ASSERT_TRUE(parsed.value) << c.rows << parsed.error;
        EXPECT_EQ(parsed.value->tables.at("students").error(), c.error) << c.rows;
    }
    // The longest cell is that of the block's field, counted in CP949 bytes.
    const std::string longest(StudentListBlock::CellFieldLimit - 1, 'a');
    // The longest cell has 2046 bytes. Replacing one "a" by "가", which takes two bytes in CP949,
    // makes 2047, one too many, though the number of characters is the same.
    for (const std::string& text : {longest, "가" + longest.substr(1)}) {
        CellTable table("students");
        table.startRow();
        table.addCell(text);
        table.endRow();
        EXPECT_EQ(table.error(), text == longest ? "" : cell + "is longer than 2046 CP949 bytes");
    }
}

TEST(Json, TableWritesTheBlockOfTheSameList)
{
    // Korean, ASCII, symbols, short rows and an empty row: the bytes of the block writer.
    const std::vector<std::vector<std::string>> rows {{"No.", "번호", "이름", "성별", "비고"},
                                                      {"1", "30201", "김민준", "남자", "반장 ★"},
                                                      {"2", "", "똠방각하"},
                                                      {},
                                                      {"x"}};
    CellTable table("students");
    // The list must be told its size of 5 by 5, while the table finds the same width from its
    // widest row.
    StudentList list(static_cast<int>(rows.size()), 5);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        table.startRow();
        for (std::size_t column = 0; column < rows[row].size(); ++column) {
            table.addCell(rows[row][column]);
            list.setCell(static_cast<int>(row), static_cast<int>(column), rows[row][column]);
        }
        table.endRow();
    }
    ASSERT_EQ(table.error(), "");
    EXPECT_EQ(table.block(208), StudentListBlock::write(list, 208));
    // A table that never got a row must match a list made without a size.
    EXPECT_EQ(CellTable("students").block(207), StudentListBlock::write(StudentList(), 207));
}
