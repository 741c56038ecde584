/*
 * Converts the parts of documents, such as lists, media choices, votes and seat grids, to JSON and
 * back. The writing side builds fresh values; the reading side starts from defaults and records
 * errors in a JsonInput instead of throwing them at the caller. A nested object gets a JsonInput
 * of its own, whose error is passed outward with a prefix, so a message can read: in "votes": in
 * vote item 2: and then the reason. After an error the returned value may be a default or half
 * filled, so callers must test ok() before using it.
 */
#include "kvfile/DocumentJson.h"

#include "core/ByteReader.h"
#include "core/Cp949.h"
#include "core/StudentListBlock.h"

#include <algorithm>

namespace kelvora::kvfile {
namespace {

// Names and fields are paired by position: entry 4 is "front_blank_row" here and frontBlankRow in
// layoutFields. A new entry has to go into both lists at the same place, into the count and into
// the names layoutFromJson allows.
constexpr int LayoutCount = 10;
constexpr const char* LayoutKeys[LayoutCount] = {
    "theme_flag", "theme_index", "seats_per_group_row", "theme_rows",    "front_blank_row",
    "zoom",       "theme_width", "direct_width",        "direct_height", "size_mode"};

// The pointers lead into the grid passed in, so they must not outlive it.
std::array<int*, LayoutCount> layoutFields(SeatGrid& grid)
{
    return {&grid.themeFlag, &grid.themeIndex, &grid.seatsPerGroupRow, &grid.themeRows,    &grid.frontBlankRow,
            &grid.zoom,      &grid.themeWidth, &grid.directWidth,      &grid.directHeight, &grid.sizeMode};
}

} // namespace

// The first reason that applies is the one reported. Encoding is tested before length, so the
// length is taken of text that has a CP949 form. The limit itself is still allowed, and it counts
// CP949 bytes: a Hangul syllable takes 2 there but 3 in UTF-8.
void checkStorable(const std::string& text, std::string_view what, std::size_t byteLimit, bool isField, JsonInput& in)
{
    const std::string name(what);
    if (text.find_first_of("\r\n") != std::string::npos)
        in.fail(name + " holds a line end, which the file cannot hold");
    else if (isField && text.find(';') != std::string::npos)
        in.fail(name + " holds \";\", which the file cannot hold");
    else if (!cp949::canEncode(text))
        in.fail(name + " holds a character CP949 cannot encode");
    else if (cp949::byteLength(text) > byteLimit)
        in.fail(name + " is longer than " + std::to_string(byteLimit) + " CP949 bytes");
}

Json rowsToJson(const TextRows& rows)
{
    Json array = Json::array();
    for (const auto& row : rows)
        array.push_back(row);
    return array;
}

// The rows come out equally long, because empty cells are written too; an empty list gives an
// empty array.
Json studentsToJson(const StudentList& list)
{
    TextRows rows(static_cast<std::size_t>(list.rowCount()));
    for (int row = 0; row < list.rowCount(); ++row)
        for (int column = 0; column < list.columnCount(); ++column)
            rows[static_cast<std::size_t>(row)].emplace_back(list.cell(row, column));
    return rowsToJson(rows);
}

Json dutiesToJson(const DutyList& duties)
{
    TextRows rows;
    for (int row = 0; row < duties.rowCount(); ++row)
        rows.push_back(duties.row(row));
    return rowsToJson(rows);
}

// The list is sized before it is filled, and short rows arrive already padded with empty cells
// from the table.
StudentList studentsFromTable(const CellTable& table)
{
    StudentList list(static_cast<int>(table.rowCount()), static_cast<int>(table.columnCount()));
    table.forEachCell([&list](std::size_t row, std::size_t column, std::string cell) {
        list.setCell(static_cast<int>(row), static_cast<int>(column), std::move(cell));
    });
    return list;
}

// The path goes out whether or not the custom flag is set, so nothing is lost when the JSON is
// built again.
Json mediaToJson(const MediaChoice& choice)
{
    Json object = Json::object();
    object["index"] = choice.index;
    object["random"] = choice.random;
    object["custom"] = choice.custom;
    object["path"] = choice.path;
    return object;
}

MediaChoice mediaFromJson(const Json& value, std::string_view what, JsonInput& in)
{
    MediaChoice choice;
    const std::string name(what);
    if (!value.is_object()) {
        in.fail("\"" + name + "\" must be an object");
        return choice;
    }
    JsonInput fields(value);
    fields.allowOnly({"index", "random", "custom", "path"});
    choice.index = fields.integer("index", choice.index);
    choice.random = fields.flag("random", choice.random);
    choice.custom = fields.flag("custom", choice.custom);
    choice.path = fields.text("path", choice.path);
    // Recorded in the inner input, so that the message gets the member's name in front when it is
    // passed on below. The limit is one less than the field's size.
    checkStorable(choice.path, "the path", MediaChoice::PathFieldLimit - 1, true, fields);
    if (!fields.ok())
        in.fail("in \"" + name + "\": " + fields.error());
    return choice;
}

// Neither count cuts its list: the slots beyond them are written too, so their text survives a
// dump and a build.
Json votesToJson(const VoteList& votes)
{
    Json object = Json::object();
    object["count"] = votes.count;
    Json items = Json::array();
    for (const auto& item : votes.items) {
        Json entry = Json::object();
        entry["question"] = item.question;
        entry["answer_count"] = item.answerCount;
        Json answers = Json::array();
        for (const auto& answer : item.answers)
            answers.push_back(answer);
        entry["answers"] = std::move(answers);
        items.push_back(std::move(entry));
    }
    object["items"] = std::move(items);
    return object;
}

// The counts are taken as given and not compared with the number of entries. Slots the JSON does
// not fill keep what a new VoteList holds.
VoteList votesFromJson(const Json& value, JsonInput& in)
{
    VoteList votes;
    if (!value.is_object()) {
        in.fail("\"votes\" must be an object");
        return votes;
    }
    JsonInput fields(value);
    fields.allowOnly({"count", "items"});
    votes.count = fields.integer("count", votes.count);
    if (const Json* items = fields.get("items")) {
        if (!items->is_array() || items->size() > VoteList::MaxItems)
            fields.fail("\"items\" must be an array of at most five objects");
        // A list that is too long has already failed, but reading goes on for better messages, so
        // the count is held to the slots there are. A value that is no array gives 0, and the loop
        // is skipped.
        const std::size_t count = items->is_array() ? std::min<std::size_t>(items->size(), VoteList::MaxItems) : 0;
        for (std::size_t i = 0; i < count; ++i) {
            const Json& entry = (*items)[i];
            if (!entry.is_object()) {
                fields.fail("every vote item must be an object");
                break;
            }
            JsonInput item(entry);
            item.allowOnly({"question", "answer_count", "answers"});
            auto& slot = votes.items[i];
            slot.question = item.text("question", "");
            checkStorable(slot.question, "a question", VoteList::QuestionByteLimit, true, item);
            slot.answerCount = item.integer("answer_count", 0);
            if (const Json* answers = item.get("answers")) {
                if (!answers->is_array() || answers->size() > VoteList::MaxAnswers)
                    item.fail("\"answers\" must be an array of at most ten strings");
                // Held to the answer slots in the same way as the items above.
                const std::size_t answerCount = answers->is_array()
                    ? std::min<std::size_t>(answers->size(), VoteList::MaxAnswers)
                    : 0;
                for (std::size_t k = 0; k < answerCount; ++k) {
                    slot.answers[k] = item.textValue((*answers)[k], "answers", "");
                    checkStorable(slot.answers[k], "an answer", VoteList::AnswerByteLimit, true, item);
                }
            }
            // Counted from one for the reader: the entry at index 0 is "vote item 1".
            if (!item.ok())
                fields.fail("in vote item " + std::to_string(i + 1) + ": " + item.error());
        }
    }
    if (!fields.ok())
        in.fail("in \"votes\": " + fields.error());
    return votes;
}

// One inner array for each question's row of counts, at full width, zeros included.
Json talliesToJson(const VoteTallies& tallies)
{
    Json array = Json::array();
    for (const auto& item : tallies.counts) {
        Json row = Json::array();
        for (const int tally : item)
            row.push_back(tally);
        array.push_back(std::move(row));
    }
    return array;
}

VoteTallies talliesFromJson(const Json& value, JsonInput& in)
{
    VoteTallies tallies;
    // The outer size is tested here and the inner one in the loop, before counts is indexed, since
    // both come from the JSON. Shorter arrays are accepted and leave the remaining tallies at
    // their defaults.
    if (!value.is_array() || value.size() > VoteList::MaxItems) {
        in.fail("\"tallies\" must be at most five arrays of at most ten numbers");
        return tallies;
    }
    for (std::size_t item = 0; item < value.size(); ++item) {
        const Json& row = value[item];
        if (!row.is_array() || row.size() > VoteList::MaxAnswers) {
            in.fail("\"tallies\" must be at most five arrays of at most ten numbers");
            return tallies;
        }
        for (std::size_t answer = 0; answer < row.size(); ++answer)
            tallies.counts[item][answer] = in.integerValue(row[answer], "tallies", 0);
    }
    return tallies;
}

// One character is taken per cell, so the string is as long as the grid has cells, which
// cellDigitsFromJson requires. Values from 0 to 9 come back unchanged.
Json cellDigitsToJson(const SeatGrid::Cells& cells)
{
    std::string digits;
    for (const int cell : cells)
        digits += std::to_string(cell).front();
    return digits;
}

SeatGrid::Cells cellDigitsFromJson(const Json& value, std::string_view what, JsonInput& in)
{
    SeatGrid::Cells cells {};
    const std::string name(what);
    // The type is tested first, because taking a string from another kind of value would throw.
    // Past this test each character is a digit, so '7' - '0' gives 7 below.
    if (!value.is_string() || value.get<std::string>().size() != cells.size() ||
        value.get_ref<const std::string&>().find_first_not_of("0123456789") != std::string::npos) {
        in.fail("\"" + name + "\" must be a string of " + std::to_string(cells.size()) + " digits");
        return cells;
    }
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i] = value.get_ref<const std::string&>()[i] - '0';
    return cells;
}

// Unlike the digit string, this form also carries numbers of more than one digit and negative
// ones.
Json cellNumbersToJson(const SeatGrid::Cells& cells)
{
    Json array = Json::array();
    for (const int cell : cells)
        array.push_back(cell);
    return array;
}

// The length must match exactly; otherwise the cells are returned as zeros with the error
// recorded. A single bad number is left to integerValue, and the rest are still read.
SeatGrid::Cells cellNumbersFromJson(const Json& value, std::string_view what, JsonInput& in)
{
    SeatGrid::Cells cells {};
    if (!value.is_array() || value.size() != cells.size()) {
        in.fail("\"" + std::string(what) + "\" must be an array of " + std::to_string(cells.size()) + " numbers");
        return cells;
    }
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i] = in.integerValue(value[i], what, 0);
    return cells;
}

Json layoutToJson(const SeatGrid& grid)
{
    // layoutFields hands out pointers to non-const fields, so it needs a copy of the const grid.
    SeatGrid copy = grid;
    const auto fields = layoutFields(copy);
    Json object = Json::object();
    for (int i = 0; i < LayoutCount; ++i)
        object[LayoutKeys[i]] = *fields[static_cast<std::size_t>(i)];
    return object;
}

// Writes straight into the caller's grid, and a missing key keeps the value already there: an
// object with just "zoom" changes that one field. Fields may have been changed when an error is
// reported, so the grid is not to be used then.
void layoutFromJson(const Json& value, SeatGrid& grid, JsonInput& in)
{
    if (!value.is_object()) {
        in.fail("\"layout\" must be an object");
        return;
    }
    JsonInput fields(value);
    fields.allowOnly({LayoutKeys[0], LayoutKeys[1], LayoutKeys[2], LayoutKeys[3], LayoutKeys[4], LayoutKeys[5],
                      LayoutKeys[6], LayoutKeys[7], LayoutKeys[8], LayoutKeys[9]});
    const auto targets = layoutFields(grid);
    for (int i = 0; i < LayoutCount; ++i) {
        int& target = *targets[static_cast<std::size_t>(i)];
        target = fields.integer(LayoutKeys[i], target);
    }
    if (!fields.ok())
        in.fail("in \"layout\": " + fields.error());
}

// Keeps the order of the messages. Without messages the result is an empty array, not null.
Json messagesToJson(const std::vector<std::string>& messages)
{
    Json array = Json::array();
    for (const auto& message : messages)
        array.push_back(message);
    return array;
}

} // namespace kelvora::kvfile
