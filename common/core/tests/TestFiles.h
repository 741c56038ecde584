#pragma once

#include "core/Cp949.h"
#include "core/FileIo.h"

#include <gtest/gtest.h>
#include <string>

namespace kelvora::test {

// The bytes of a fixture file in tests/data.
inline std::string fixture(const std::string& name)
{
    const auto bytes = readFileBytes(std::string(KELVORA_TEST_DATA) + "/tests/data/" + name);
    EXPECT_TRUE(bytes) << name;
    return bytes.value_or("");
}

// UTF-8 test text as the CP949 bytes a file holds.
inline std::string cp(const std::string& utf8)
{
    return cp949::fromUtf8Lossy(utf8);
}

// The text `times` times over.
inline std::string repeat(const std::string& text, int times)
{
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

} // namespace kelvora::test
