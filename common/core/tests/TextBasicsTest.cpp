#include "core/CivilDate.h"
#include "core/Cp949.h"
#include "core/DecimalNumber.h"
#include "core/RunnerRandom.h"

#include <gtest/gtest.h>

using namespace kelvora;

TEST(Cp949, RoundTripsKoreanAndAscii)
{
    const std::string text = "홍길동 No.1;";
    const auto bytes = cp949::fromUtf8(text);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, "\xC8\xAB\xB1\xE6\xB5\xBF No.1;");
    EXPECT_EQ(cp949::toUtf8(*bytes), text);
    EXPECT_EQ(cp949::byteLength(text), 12u);
}

TEST(Cp949, RefusesWhatItCannotEncode)
{
    EXPECT_FALSE(cp949::canEncode("emoji 😀"));
    EXPECT_TRUE(cp949::canEncode("①◎ 남자"));
    EXPECT_EQ(cp949::fromUtf8Lossy("a😀b"), "a?b");
    EXPECT_EQ(cp949::byteLength("a😀b"), 3u);
}

TEST(Cp949, BrokenBytesDecodeWithoutLosingTheRest)
{
    // A lead byte cut off at the end, and a stray byte in the middle.
    EXPECT_EQ(cp949::toUtf8("a\xC8"), "a\xEF\xBF\xBD");
    EXPECT_EQ(cp949::toUtf8("a\xFF" "b"), "a\xEF\xBF\xBD" "b");
}

TEST(DecimalPrefix, ReadsAsEveryReaderDoes)
{
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"208", 208}, {"  42abc", 42}, {"-5;", -5}, {"+7", 7}, {"abc", 0}, {"", 0},
        {"-", 0}, {"12 34", 12}, {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1},
        {"\t3", 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readDecimalPrefix(c.text), c.value) << c.text;
    EXPECT_FALSE(hasDecimalPrefix("가나"));
    EXPECT_TRUE(hasDecimalPrefix(" -1"));
}

TEST(RunnerRandom, FollowsTheLinearCongruentialSequence)
{
    RunnerRandom random(1);
    // state 1 -> 22695478 -> bits 16..30
    EXPECT_EQ(random.draw(), (22695478u >> 16) & 0x7FFF);
    EXPECT_EQ(random.state(), 22695478u);
    RunnerRandom a(12345), b(12345);
    for (int i = 0; i < 100; ++i) {
        const int value = a.draw();
        EXPECT_GE(value, 0);
        EXPECT_LE(value, 32767);
        EXPECT_EQ(b.pick(7), value % 7);
    }
    RunnerRandom wraps(0xFFFFFFFFu);
    wraps.draw();
    EXPECT_EQ(wraps.state(), 0xFFFFFFFFu * 22695477u + 1u);
}

TEST(CivilDate, StoredAndShownForms)
{
    const CivilDate date{2009, 3, 5};
    EXPECT_EQ(date.stored(), "2009-03-05");
    EXPECT_EQ(date.shown(), "2009년 03월 05일");
    EXPECT_EQ(CivilDate::fromStored("2009-03-05"), date);
    EXPECT_FALSE(CivilDate::fromStored("2009-3-5"));
    EXPECT_FALSE(CivilDate::fromStored("2009-13-05"));
    EXPECT_GE(CivilDate::today().year, 2024);
}
