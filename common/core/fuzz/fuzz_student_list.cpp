/*
 * Reads arbitrary bytes as a student list block into a new document's list, then writes and counts
 * it, so both run on whatever state the read left.
 */
#include "core/FileVersions.h"
#include "core/StudentListBlock.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    kelvora::StudentList list = kelvora::StudentList::newDocument();
    kelvora::StudentListBlock::read(std::string_view(reinterpret_cast<const char*>(data), size),
                                    kelvora::versions::DutyDrawAndVote, list);
    kelvora::StudentListBlock::write(list, kelvora::versions::DutyDrawAndVote);
    list.counts();
    return 0;
}
