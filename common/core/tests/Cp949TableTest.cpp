#include "core/Cp949.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace kelvora;

namespace {

// Every lead byte alone and with every trail byte, decoded one by one and through a
// decoder of many values, and each decoded text encoded back.
std::string everyPairThereAndBack()
{
    std::string all;
    cp949::Decoder decoder;
    for (int lead = 0x80; lead <= 0xFF; ++lead) {
        all += cp949::toUtf8(std::string(1, static_cast<char>(lead))) + "|";
        for (int trail = 0; trail <= 0xFF; ++trail) {
            const std::string pair {static_cast<char>(lead), static_cast<char>(trail)};
            const std::string text = cp949::toUtf8(pair);
            all += text + "|" + cp949::fromUtf8(text).value_or("<none>") + "|" + decoder.toUtf8(pair + "x") + "\n";
        }
    }
    return all;
}

std::uint64_t fnv1a(const std::string& bytes)
{
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const unsigned char c : bytes)
        hash = (hash ^ c) * 0x100000001b3u;
    return hash;
}

} // namespace

// The files teachers have were written with glibc's CP949; the Windows build converts with
// the system's code page 949. Both must give every byte pair the same meaning. The digest is
// that of glibc's conversion: a change on either side changes the bytes of saved files.
TEST(Cp949Table, EveryPairDecodesAndEncodesAsGlibcDoes)
{
    const std::string all = everyPairThereAndBack();
    std::size_t characters = 0;
    for (int lead = 0x81; lead <= 0xFE; ++lead)
        for (int trail = 0; trail <= 0xFF; ++trail) {
            const std::string pair {static_cast<char>(lead), static_cast<char>(trail)};
            characters += cp949::fromUtf8(cp949::toUtf8(pair)) == pair;
        }
    EXPECT_EQ(characters, 17048u);
    EXPECT_EQ(cp949::toUtf8("\xC9\xA1"), "\xEF\xBF\xBD\xEF\xBF\xBD") << "user-defined rows are no characters";
    EXPECT_EQ(cp949::fromUtf8("\xEE\x80\x80"), std::nullopt) << "private use has no CP949 form";
    EXPECT_EQ(fnv1a(all), 0xad682194569153afu);
}
