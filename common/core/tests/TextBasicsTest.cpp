/*
 * Checks the CP949 conversions, the decimal prefix reader, the random sequence and the date forms
 * against fixed values. The plain conversion functions are pinned to literal bytes and then serve
 * as the reference for Decoder and LossyEncoder, which keep state between calls. Each test builds
 * its own objects, so the order of the tests does not matter.
 */
#include "core/CivilDate.h"
#include "core/Cp949.h"
#include "core/DecimalNumber.h"
#include "core/RunnerRandom.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kelvora;

TEST(Cp949, RoundTripsKoreanAndAscii)
{
    const std::string text = "홍길동 No.1;";
    const auto bytes = cp949::fromUtf8(text);
    // The result is dereferenced below, so a failed conversion has to end the test here; an EXPECT
    // would carry on.
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, "\xC8\xAB\xB1\xE6\xB5\xBF No.1;");
    EXPECT_EQ(cp949::toUtf8(*bytes), text);
    // Three syllables of two bytes each and six ASCII bytes make 12.
    EXPECT_EQ(cp949::byteLength(text), 12u);
}

TEST(Cp949, RefusesWhatItCannotEncode)
{
    EXPECT_FALSE(cp949::canEncode("emoji 😀"));
    EXPECT_TRUE(cp949::canEncode("①◎ 남자"));
    EXPECT_EQ(cp949::fromUtf8Lossy("a😀b"), "a?b");
    // The length is that of the lossy text: the emoji's four UTF-8 bytes count as the single byte
    // of its "?".
    EXPECT_EQ(cp949::byteLength("a😀b"), 3u);
}

TEST(Cp949, BrokenBytesDecodeWithoutLosingTheRest)
{
    // A lead byte cut off at the end, and a stray byte in the middle.
    EXPECT_EQ(cp949::toUtf8("a\xC8"), "a\xEF\xBF\xBD");
    // The literal is split because a hex escape takes every hex digit that follows, and "b" is
    // one.
    EXPECT_EQ(cp949::toUtf8("a\xFF"
                            "b"),
              "a\xEF\xBF\xBD"
              "b");
    // An unassigned pair at the end, which the converter takes whole while refusing it.
    EXPECT_EQ(cp949::toUtf8("f\xA2\xE8"), "f\xEF\xBF\xBD");
}

TEST(Cp949, DecoderOfManyValuesAgreesWithOneConversion)
{
    // Korean, the marks of the answers, a middle dot, broken and cut-off bytes, a lead byte
    // before ASCII: each value read twice, so the second read comes from what was learnt.
    const std::vector<std::string> values {"\xC8\xAB\xB1\xE6\xB5\xBF",
                                           "\xA8\xE7\xA1\xDD",
                                           "a\xA1\xA4"
                                           "b",
                                           "a\xC8",
                                           "a\xFF"
                                           "b",
                                           "\xB0 x",
                                           "\x80\x80",
                                           "\xC8\xAB\xFE\xFE\xC8",
                                           "",
                                           "plain ascii",
                                           cp949::fromUtf8Lossy("①②⑨◎ 김민준 남자 여자 金")};
    cp949::Decoder decoder;
    for (int pass = 0; pass < 2; ++pass)
        for (const std::string& value : values)
            EXPECT_EQ(decoder.toUtf8(value), cp949::toUtf8(value)) << pass << ": " << value;
    EXPECT_EQ(decoder.toUtf8(cp949::fromUtf8Lossy("①②⑨◎ 김민준")), "①②⑨◎ 김민준");

    // One encoder serves all four texts, so anything wrongly carried over from an earlier text
    // shows up as a mismatch.
    cp949::LossyEncoder encoder;
    for (const std::string text : {"홍길동", "a😀b", "①◎", "plain"})
        EXPECT_EQ(encoder.fromUtf8(text), cp949::fromUtf8Lossy(text)) << text;
}

TEST(DecimalPrefix, ReadsAsEveryReaderDoes)
{
    // Leading blanks and a sign are accepted, reading stops at the first character after the
    // digits, and no digits give 0. Values outside int are clamped. The lowest int is written as a
    // subtraction because 2147483648 does not fit an int.
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"208", 208},
        {"  42abc", 42},
        {"-5;", -5},
        {"+7", 7},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"12 34", 12},
        {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},
        {"\t3", 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readDecimalPrefix(c.text), c.value) << c.text;
    // A value of 0 cannot tell "abc" from "0"; this check can.
    EXPECT_FALSE(hasDecimalPrefix("가나"));
    EXPECT_TRUE(hasDecimalPrefix(" -1"));
}

TEST(RunnerRandom, FollowsTheLinearCongruentialSequence)
{
    // 1 * 22695477 + 1 = 22695478, and shifting that right by 16 gives a first draw of 346.
    RunnerRandom random(1);
    // state 1 -> 22695478 -> bits 16..30
    EXPECT_EQ(random.draw(), (22695478u >> 16) & 0x7FFF);
    EXPECT_EQ(random.state(), 22695478u);
    RunnerRandom a(12345), b(12345);
    for (int i = 0; i < 100; ++i) {
        const int value = a.draw();
        EXPECT_GE(value, 0);
        EXPECT_LE(value, 32767);
        // pick has to use up exactly one draw, or b would fall out of step with a.
        EXPECT_EQ(b.pick(7), value % 7);
    }
    // The state is kept modulo 2^32: this step ends at 4272271820.
    RunnerRandom wraps(0xFFFFFFFFu);
    wraps.draw();
    EXPECT_EQ(wraps.state(), 0xFFFFFFFFu * 22695477u + 1u);
}

TEST(CivilDate, StoredAndShownForms)
{
    const CivilDate date {2009, 3, 5};
    EXPECT_EQ(date.stored(), "2009-03-05");
    EXPECT_EQ(date.shown(), "2009년 03월 05일");
    EXPECT_EQ(CivilDate::fromStored("2009-03-05"), date);
    // Month and day need two digits each, and the month has to exist.
    EXPECT_FALSE(CivilDate::fromStored("2009-3-5"));
    EXPECT_FALSE(CivilDate::fromStored("2009-13-05"));
    EXPECT_GE(CivilDate::today().year, 2024);
}
