#include "kvfile/Json.h"

#include <gtest/gtest.h>

using namespace kelvora;

TEST(Json, ParsesEveryKindOfValueInOrder)
{
    const auto parsed = Json::parse(
        R"( {"b": [1, -2.5, 3e2, true, false, null], "a": {"x": "y"}, "s": "\"\\\/\n\t\u00e9\ud83d\ude00"} )");
    ASSERT_TRUE(parsed.value) << parsed.error;
    const Json& root = *parsed.value;
    ASSERT_EQ(root.members().size(), 3u);
    EXPECT_EQ(root.members()[0].first, "b");
    const auto& items = root.find("b")->items();
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[0].asInt(), 1);
    EXPECT_EQ(items[1].asNumber(), -2.5);
    EXPECT_FALSE(items[1].asInt());
    EXPECT_EQ(items[2].asInt(), 300);
    EXPECT_TRUE(items[3].asBool());
    EXPECT_TRUE(items[5].isNull());
    EXPECT_EQ(root.find("a")->find("x")->asString(), "y");
    EXPECT_EQ(root.find("s")->asString(), "\"\\/\n\t\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(root.find("missing"), nullptr);
}

TEST(Json, RefusesMalformedText)
{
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
        const auto parsed = Json::parse(text);
        EXPECT_FALSE(parsed.value) << text;
        EXPECT_NE(parsed.error.find("at byte"), std::string::npos) << text;
    }
}

TEST(Json, NestingIsBounded)
{
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_FALSE(Json::parse(deep).value);
    const std::string allowed = std::string(Json::MaxDepth, '[') + std::string(Json::MaxDepth, ']');
    EXPECT_TRUE(Json::parse(allowed).value);
}

TEST(Json, DumpEscapesAndReadsBack)
{
    Json root = Json::object();
    root.set("text", std::string("줄\n\"바꿈\"\\\x01"));
    root.set("broken", std::string("a\xFFz"));
    Json numbers = Json::array();
    numbers.push(0);
    numbers.push(-2);
    numbers.push(9999999);
    numbers.push(0.5);
    root.set("numbers", numbers);
    Json rows = Json::array();
    rows.push(numbers);
    root.set("rows", rows);
    root.set("empty", Json::object());
    root.set("text", "replaced");

    const std::string text = root.dump();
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
    Json escaped = Json::object();
    escaped.set("s", std::string("줄\n\"바꿈\"\\\x01\t"));
    const auto back = Json::parse(escaped.dump());
    ASSERT_TRUE(back.value) << back.error;
    EXPECT_EQ(back.value->find("s")->asString(), "줄\n\"바꿈\"\\\x01\t");
}
