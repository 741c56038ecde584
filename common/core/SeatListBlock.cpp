/*
 * Writes and reads a seat layout as one run of text, and the seated students with their fixed
 * flags as a second one. The text carries no field names, so each reader must take the fields in
 * the order and width its writer used, and a change to one side needs the same change on the
 * other. Both readers clear the cell arrays they fill before parsing, so text that ends early
 * leaves no cells of an earlier layout behind.
 */
#include "core/SeatListBlock.h"

#include "core/DecimalNumber.h"
#include "core/FileIo.h"
#include "core/FileMessages.h"

#include <optional>

namespace kelvora {

namespace {

constexpr int ReservedFieldCount = 10;

// One character of the block, whatever it is; nullopt past the end of the bytes.
std::optional<char> readChar(ByteReader& in)
{
    if (in.atEnd())
        return std::nullopt;
    const std::string taken = in.readField(1);
    // An empty field with bytes still left means the character was the separator itself; it is
    // handed back as ';' and counts as one character.
    return taken.empty() ? ';' : taken.front();
}

int digitValue(std::optional<char> c)
{
    return c && *c >= '0' && *c <= '9' ? *c - '0' : 0;
}

void readDigits(ByteReader& in, SeatGrid::Cells& cells)
{
    for (int& cell : cells)
        cell = digitValue(readChar(in));
}

char firstCharacter(int value)
{
    // A value of 12 is written as 1, and a negative one as '-', which digitValue reads back as 0.
    return std::to_string(value).front();
}

void writeDigits(const SeatGrid::Cells& cells, std::string& bytes)
{
    for (const int cell : cells)
        bytes += firstCharacter(cell);
}

} // namespace

std::string SeatListBlock::write(const SeatGrid& grid, int version)
{
    std::string bytes = std::to_string(version) + ";";
    for (const int setting :
         {grid.themeFlag, grid.themeIndex, grid.seatsPerGroupRow, grid.themeRows, grid.frontBlankRow, grid.zoom,
          grid.themeWidth, grid.directWidth, grid.directHeight, grid.sizeMode})
        bytes += std::to_string(setting) + ";";
    for (int i = 0; i < ReservedFieldCount; ++i)
        bytes += "0;";
    writeDigits(grid.shown, bytes);
    writeDigits(grid.active, bytes);
    writeDigits(grid.gender, bytes);
    return bytes;
}

int SeatListBlock::readFrom(ByteReader& in, SeatGrid& grid)
{
    // This also empties the students and fixed flags, which the block does not hold.
    grid.resetCells();
    std::string versionText;
    // Exactly three characters are taken as the version and one more as its separator, so a
    // version written with fewer or more digits would shift every field after it.
    for (int i = 0; i < 3; ++i) {
        if (const auto c = readChar(in))
            versionText += *c;
    }
    readChar(in);

    for (int* setting : {&grid.themeFlag, &grid.themeIndex, &grid.seatsPerGroupRow, &grid.themeRows,
                         &grid.frontBlankRow, &grid.zoom, &grid.themeWidth, &grid.directWidth, &grid.directHeight})
        *setting = readDecimalPrefix(in.readField(SettingFieldLimit));

    const auto sizeMode = readChar(in);
    if (sizeMode == '1')
        grid.sizeMode = SeatGrid::DirectSizeMode;
    else if (sizeMode == '2')
        grid.sizeMode = SeatGrid::ThemeSizeMode;
    readChar(in);
    // Each reserved field is the two characters "0;", so the ten are skipped as 20 single
    // characters.
    for (int i = 0; i < 2 * ReservedFieldCount; ++i)
        readChar(in);

    readDigits(in, grid.shown);
    readDigits(in, grid.active);
    readDigits(in, grid.gender);
    return readDecimalPrefix(versionText);
}

SeatListBlock::ReadResult SeatListBlock::read(std::string_view bytes, int ownVersion, SeatGrid& grid)
{
    ByteReader in(bytes);
    ReadResult result;
    result.version = readFrom(in, grid);
    if (result.version > ownVersion)
        result.messages.emplace_back(messages::NewerBlock);
    return result;
}

std::string SeatAssignmentLine::write(const SeatGrid& grid)
{
    std::string bytes;
    for (const int student : grid.student)
        bytes += std::to_string(student) + ";";
    for (const int fixed : grid.fixed)
        bytes += fixed != 0 ? '1' : '0';
    return bytes;
}

bool SeatAssignmentLine::readFrom(ByteReader& in, SeatGrid& grid)
{
    grid.student.fill(0);
    grid.fixed.fill(0);
    for (int& student : grid.student) {
        const std::string value = in.readField(ValueFieldLimit);
        // A value this long had no separator within the limit. Students read so far stay, and the
        // fixed flags stay 0 from the fill above.
        if (value.size() >= ValueFieldLimit)
            return false;
        student = readDecimalPrefix(value);
    }
    readDigits(in, grid.fixed);
    return true;
}

SeatListBlock::ReadResult SeatPlanFile::load(const std::string& path, int ownVersion, SeatGrid& grid)
{
    const auto bytes = readFileBytes(path);
    if (!bytes) {
        // Only the cells are reset; the grid keeps its layout settings, and the returned version
        // is 0.
        grid.resetCells();
        return {};
    }
    return SeatListBlock::read(*bytes, ownVersion, grid);
}

SaveResult SeatPlanFile::save(const std::string& path, const SeatGrid& grid, int version)
{
    return saveFile(path, SeatListBlock::write(grid, version));
}

} // namespace kelvora
