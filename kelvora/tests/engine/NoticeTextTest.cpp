#include "kelvora/engine/NoticeText.h"

#include <gtest/gtest.h>

using namespace kelvora;

// "공지" and "사항" in CP949.
constexpr std::string_view Notice = "\xB0\xF8\xC1\xF6";
constexpr std::string_view Matters = "\xBB\xE7\xC7\xD7";

TEST(NoticeText, ShowsTheFirstLineDecoded)
{
    const struct {
        std::string body;
        std::string shown;
    } cases[] = {
        {std::string(Notice) + " 1\r\n" + std::string(Matters) + " 2\r\n", "공지 1"},
        {std::string(Notice) + "\n" + std::string(Matters), "공지"},
        {std::string(Notice), "공지"},
        {"\r\nsecond", ""},
        {"", ""},
        {std::string("ab\0cd\r\n", 7), "ab"},
        {"<b>bold</b>", "<b>bold</b>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NoticeText::firstLine(c.body), c.shown) << "body: " << c.body;
}

TEST(NoticeText, StopsAtTheByteLimitWithoutBreakingACharacter)
{
    // 2045 ASCII bytes, then a double-byte character that the limit cuts in half.
    const std::string cut = std::string(2045, 'a') + std::string(Notice) + "\r\n";
    EXPECT_EQ(NoticeText::firstLine(cut), std::string(2045, 'a'));

    // Exactly at the limit the character fits.
    const std::string fits = std::string(2044, 'a') + std::string(Notice);
    EXPECT_EQ(NoticeText::firstLine(fits + "tail"), std::string(2044, 'a') + "공");

    // A line end beyond the limit does not matter: the notice is what fits.
    EXPECT_EQ(NoticeText::firstLine(std::string(3000, 'x') + "\nnext"), std::string(2046, 'x'));
}
