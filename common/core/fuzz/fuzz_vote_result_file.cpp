/*
 * Parses arbitrary bytes into a vote result, then writes it with a fixed date that does not vary
 * between runs.
 */
#include "core/VoteResultFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    kelvora::VoteResult result;
    kelvora::VoteResultFile::read(std::string_view(reinterpret_cast<const char*>(data), size), result);
    kelvora::VoteResultFile::write(result, kelvora::CivilDate {2009, 3, 5});
    return 0;
}
