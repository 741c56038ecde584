#pragma once

#include "core/DutyList.h"
#include "core/MediaChoice.h"
#include "core/SeatGrid.h"
#include "core/StudentList.h"
#include "core/VoteList.h"
#include "core/VoteTallies.h"
#include "kvfile/CellTable.h"
#include "kvfile/JsonInput.h"
#include "kvfile/JsonValue.h"

#include <string>
#include <vector>

namespace kelvora::kvfile {

// The JSON forms of the pieces several files share. Each *FromJson reads the value the
// matching *ToJson gives and records an error in `in` for anything else.

using TextRows = std::vector<std::vector<std::string>>;

Json rowsToJson(const TextRows& rows);

Json studentsToJson(const StudentList& list);
// The table's cells; short rows are filled with empty cells up to the longest.
StudentList studentsFromTable(const CellTable& table);

Json dutiesToJson(const DutyList& duties);

Json mediaToJson(const MediaChoice& choice);
MediaChoice mediaFromJson(const Json& value, std::string_view what, JsonInput& in);

Json votesToJson(const VoteList& votes);
VoteList votesFromJson(const Json& value, JsonInput& in);

Json talliesToJson(const VoteTallies& tallies);
VoteTallies talliesFromJson(const Json& value, JsonInput& in);

// The 288 cells of one seat grid array as a string of digits, each the first character
// of the cell's decimal form.
Json cellDigitsToJson(const SeatGrid::Cells& cells);
SeatGrid::Cells cellDigitsFromJson(const Json& value, std::string_view what, JsonInput& in);
Json cellNumbersToJson(const SeatGrid::Cells& cells);
SeatGrid::Cells cellNumbersFromJson(const Json& value, std::string_view what, JsonInput& in);

Json layoutToJson(const SeatGrid& grid);
// Sets the layout settings of `grid`; a missing member keeps the grid's value.
void layoutFromJson(const Json& value, SeatGrid& grid, JsonInput& in);

Json messagesToJson(const std::vector<std::string>& messages);

} // namespace kelvora::kvfile

namespace kelvora::kvfile {

// Records an error unless the format can hold the text: CP949-encodable, at most
// `byteLimit` CP949 bytes, no line end, and no ";" when it is a field.
void checkStorable(const std::string& text, std::string_view what, std::size_t byteLimit, bool isField, JsonInput& in);

} // namespace kelvora::kvfile
