#pragma once

#include "seatswap_edit/engine/SeatLabels.h"

#include "core/SeatGrid.h"
#include "core/StudentList.h"

#include <string>

namespace kelvora {

// The text and CSV exports of the seat change editor, as CP949 bytes with CR LF line ends.
// Column widths count CP949 bytes, so the columns line up in a Korean text editor.
namespace SeatEditorExports {

inline constexpr const char* TextFilter = "텍스트 파일(*.txt)|*.txt";
inline constexpr const char* TextExtension = "txt";
inline constexpr const char* CsvFilter = "Comma Separated Value 파일(*.csv)|*.csv";
inline constexpr const char* CsvExtension = "csv";
inline constexpr const char* WriteError = "파일을 저장하던 도중 오류가 발생하였습니다!";
inline constexpr const char* Saved = "저장이 완료되었습니다!\n저장된 파일을 여시겠습니까?";

// Every row from the header on, each cell padded to its column's widest cell plus two.
std::string studentListText(const StudentList& students);
// Every row from the header on, each cell quoted and followed by a comma.
std::string studentListCsv(const StudentList& students);

// "[칠판]", an empty line, then the 16 rows of 18 cells in the student's view: the seated
// student's name padded to the longest name plus two, or blanks.
std::string seatingText(const SeatGrid& grid, const StudentList& students);
// "[칠판]", an empty line, then the 16 rows of 18 quoted fields holding the seats' texts.
std::string seatingCsv(const SeatLabels::Texts& texts);

// A CSV field: the text in double quotes, quotes inside doubled so a spreadsheet reads the
// cell back as it was; a text a spreadsheet would run as a formula is protected first
// (CsvFormulaGuard).
std::string csvField(const std::string& text);

} // namespace SeatEditorExports

} // namespace kelvora
