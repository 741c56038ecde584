#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kelvora {

// The maker's one-line notice: CP949 bytes in, the first line as UTF-8 out.
class NoticeText {
public:
    // The notice file is read this far, or through its first line end.
    static constexpr std::size_t MaxBytes = 2046;

    // The first line without its line end. A double-byte character cut by the byte limit
    // is dropped rather than shown as a broken sign, and the text ends at a NUL byte.
    static std::string firstLine(std::string_view body);
};

} // namespace kelvora
