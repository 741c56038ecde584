#include "protocol/ClientMessageReader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

// What a client receives from a host. The first byte is the size of the reads the bytes
// come in (0: all in one read), the rest is the stream.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t readSize = data[0] == 0 ? size : data[0];
    std::string_view stream(reinterpret_cast<const char*>(data + 1), size - 1);
    kelvora::ClientMessageReader reader;
    while (!stream.empty()) {
        const std::size_t taken = std::min(readSize, stream.size());
        reader.feed(stream.substr(0, taken));
        stream.remove_prefix(taken);
    }
    return 0;
}
