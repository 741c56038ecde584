/*
 * Pins down both halves of the version check: compare wants the exact bytes of 209, and firstLine
 * cuts a response to thirteen characters or just after its first newline.
 */
#include "kelvora/engine/VersionCheck.h"

#include <gtest/gtest.h>

using namespace kelvora;
using Result = VersionCheck::Result;

TEST(VersionCheck, OnlyTheExactTextIsUpToDate)
{
    // The explicit length of 4 keeps the NUL in that body; without it the view would end after 209
    // and match.
    const struct {
        std::string_view body;
        Result result;
    } cases[] = {
        {"209", Result::UpToDate},
        {"209\r\n", Result::NewerPublished},
        {"209\n", Result::NewerPublished},
        {"208", Result::NewerPublished},
        {"210", Result::NewerPublished},
        {"2090", Result::NewerPublished},
        {" 209", Result::NewerPublished},
        {"209 ", Result::NewerPublished},
        {"", Result::NewerPublished},
        {std::string_view("209\0", 4), Result::NewerPublished},
        {"<html>Not here</html>", Result::NewerPublished},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VersionCheck::compare(c.body), c.result) << "body: " << c.body;
}

TEST(VersionCheck, ReadsThirteenCharactersOrThroughTheFirstLineEnd)
{
    EXPECT_EQ(VersionCheck::firstLine("209\r\n210\r\n"), "209\r\n");
    EXPECT_EQ(VersionCheck::firstLine("209\n210"), "209\n");
    EXPECT_EQ(VersionCheck::firstLine("12345678901234567890"), "1234567890123");
    // The newline is the fourteenth character here, so the limit drops it; after twelve digits it
    // still fits.
    EXPECT_EQ(VersionCheck::firstLine("1234567890123\n"), "1234567890123");
    EXPECT_EQ(VersionCheck::firstLine("123456789012\n"), "123456789012\n");
}
