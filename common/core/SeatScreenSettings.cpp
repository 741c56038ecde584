/*
 * Converts the screen settings to and from a compact byte string and loads or saves it as a file.
 * Numbers and texts end with a separator while flags are single characters without one, so read
 * and write must keep the same field order. The display methods turn the stored indexes into a
 * screen mode and accept any index value.
 */
#include "core/SeatScreenSettings.h"

#include "core/ByteReader.h"
#include "core/Cp949.h"
#include "core/DecimalNumber.h"
#include "core/FileIo.h"

namespace kelvora {

namespace {

// A flag is one character; only "0" clears it, so a character past the end sets it.
bool readFlag(ByteReader& in)
{
    return in.readField(1) != "0";
}

char flagCharacter(bool value)
{
    return value ? '1' : '0';
}

} // namespace

int SeatScreenSettings::displayWidth() const
{
    // Width and height test the same index, so a damaged value such as 7 still gives a matching
    // 800x600.
    return resolutionIndex == 1 ? 1024 : 800;
}

int SeatScreenSettings::displayHeight() const
{
    return resolutionIndex == 1 ? 768 : 600;
}

int SeatScreenSettings::bitsPerPixel() const
{
    return colourDepthIndex == 0 ? 16 : 32;
}

SeatScreenSettings SeatScreenSettings::read(std::string_view bytes)
{
    ByteReader in(bytes);
    SeatScreenSettings settings;
    for (int* colour : {&settings.backgroundColour, &settings.frontLabelColour, &settings.boySeatColour,
                        &settings.girlSeatColour, &settings.fixedSeatColour, &settings.seatTextColour})
        *colour = readDecimalPrefix(in.readField(ColourFieldLimit));
    // No separator follows a flag: exactly one character is taken, and the font name starts at the
    // very next one.
    settings.hideFixedSeats = readFlag(in);
    settings.fontName = cp949::toUtf8(in.readField(TextFieldLimit));
    settings.frontLabelText = cp949::toUtf8(in.readField(TextFieldLimit));
    settings.soundsOff = readFlag(in);
    settings.autoFocus = readFlag(in);
    settings.windowMode = readFlag(in);
    settings.resolutionIndex = readDecimalPrefix(in.readField(TextFieldLimit));
    settings.colourDepthIndex = readDecimalPrefix(in.readField(TextFieldLimit));
    return settings;
}

SeatScreenSettings SeatScreenSettings::load(const std::string& path)
{
    const auto bytes = readFileBytes(path);
    // Defaults come only from a failed file read; bytes cut short go through read, which
    // overwrites all fourteen fields.
    return bytes ? read(*bytes) : SeatScreenSettings {};
}

std::string SeatScreenSettings::write() const
{
    std::string bytes;
    for (const int colour :
         {backgroundColour, frontLabelColour, boySeatColour, girlSeatColour, fixedSeatColour, seatTextColour})
        bytes += std::to_string(colour) + ";";
    bytes += flagCharacter(hideFixedSeats);
    bytes += cp949::fromUtf8Lossy(fontName) + ";";
    bytes += cp949::fromUtf8Lossy(frontLabelText) + ";";
    // With default values the text ends in "0000;1;": three flags, then the two indexes.
    bytes += flagCharacter(soundsOff);
    bytes += flagCharacter(autoFocus);
    bytes += flagCharacter(windowMode);
    bytes += std::to_string(resolutionIndex) + ";";
    bytes += std::to_string(colourDepthIndex) + ";";
    return bytes;
}

bool SeatScreenSettings::save(const std::string& path) const
{
    return saveFileAtomically(path, write());
}

} // namespace kelvora
