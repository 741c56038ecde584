#include "core/VoteFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// The first byte picks the editor's, the runner's or the host's reader; the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const kelvora::VoteFile::Reader readers[] = {kelvora::VoteFile::Reader::Editor, kelvora::VoteFile::Reader::Runner,
                                                 kelvora::VoteFile::Reader::Host};
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    kelvora::VoteDocument document;
    kelvora::VoteFile::read(bytes, document, readers[data[0] % 3]);
    kelvora::VoteFile::write(document, kelvora::CivilDate {2009, 3, 5});
    return 0;
}
