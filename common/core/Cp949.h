#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kelvora::cp949 {

// Bytes on disk are CP949; text inside the programs is UTF-8.

// Decodes CP949 bytes. A byte sequence that is not CP949 becomes U+FFFD.
std::string toUtf8(std::string_view cp949);

// Encodes UTF-8 text; nullopt when a character has no CP949 form.
std::optional<std::string> fromUtf8(std::string_view utf8);

// Encodes UTF-8 text, writing "?" for every character CP949 cannot hold.
std::string fromUtf8Lossy(std::string_view utf8);

bool canEncode(std::string_view utf8);

// The number of bytes the text takes in CP949 (unencodable characters count as one).
std::size_t byteLength(std::string_view utf8);

} // namespace kelvora::cp949
