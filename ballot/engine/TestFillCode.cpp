#include "ballot/engine/TestFillCode.h"

#include "core/FileIo.h"

namespace kelvora {

TestFillCode TestFillCode::read(std::string_view bytes)
{
    const std::size_t end = bytes.find_first_of("\r\n");
    return TestFillCode(std::string(bytes.substr(0, end)));
}

TestFillCode TestFillCode::load(const std::string& path)
{
    // The code is a few letters; a longer file is no code anyone typed.
    const auto bytes = readFileBytes(path, 256);
    return bytes ? read(*bytes) : TestFillCode();
}

} // namespace kelvora
