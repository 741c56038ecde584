#include "core/StudentListBlock.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    kelvora::StudentList list = kelvora::StudentList::newDocument();
    kelvora::StudentListBlock::read(std::string_view(reinterpret_cast<const char*>(data), size), 207, list);
    kelvora::StudentListBlock::write(list, 207);
    list.counts();
    return 0;
}
