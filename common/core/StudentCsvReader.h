#pragma once

#include "core/StudentRosterReader.h"

#include <cstddef>
#include <string_view>

namespace kelvora {

// A class roster exported as CSV by a spreadsheet or a school record system, read into a
// student list by the roster rules of StudentRosterReader. UTF-16 with its BOM (a
// spreadsheet's "유니코드 텍스트", little or big endian), otherwise UTF-8 or CP949 after an
// optional UTF-8 BOM, told apart by whether the bytes are valid UTF-8; comma, semicolon or
// tab separated, whichever the first line uses most unless another one makes a header
// appear.
namespace StudentCsvReader {

// No class roster comes near this; it bounds what a damaged or hostile file costs.
inline constexpr std::size_t MaxBytes = 4u * 1024u * 1024u;

StudentRosterReader::Result read(std::string_view bytes);

} // namespace StudentCsvReader

} // namespace kelvora
