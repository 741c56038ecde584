#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kelvora {

// The seat change runner's settings file, shared with the seat change editor: screen
// colours, font and front label text, and the runner's own options. Colours are
// R + 256 * G + 65536 * B.
struct SeatScreenSettings {
    static constexpr const char* FileName = "setup_seat.vtd";
    static constexpr std::size_t ColourFieldLimit = 12;
    static constexpr std::size_t TextFieldLimit = 110;
    // What the front label text box lets the teacher type.
    static constexpr int FrontLabelMaxLength = 20;
    static constexpr const char* DefaultFontName = "돋움";
    static constexpr const char* DefaultFrontLabel = "칠판";

    int backgroundColour = 16637653;
    int frontLabelColour = 1169253;
    int boySeatColour = 16744448;
    int girlSeatColour = 3946236;
    int fixedSeatColour = 22446;
    int seatTextColour = 14013909;
    bool hideFixedSeats = false;
    std::string fontName = DefaultFontName;
    std::string frontLabelText = DefaultFrontLabel;
    bool soundsOff = false;
    bool autoFocus = false;
    bool windowMode = false;
    int resolutionIndex = 0; // 0 "800x600", 1 "1024x768"
    int colourDepthIndex = 1; // 0 "16bit", 1 "32bit"

    bool operator==(const SeatScreenSettings&) const = default;

    // The display mode the indexes select: 1024x768 for index 1, else 800x600; 16 bits
    // per pixel for index 0, else 32.
    int displayWidth() const;
    int displayHeight() const;
    int bitsPerPixel() const;

    // Reads the file's bytes field by field. A file cut short keeps what the read gave:
    // missing numbers read as 0, missing texts as empty, a missing flag as set.
    static SeatScreenSettings read(std::string_view bytes);
    // The defaults when the file cannot be read.
    static SeatScreenSettings load(const std::string& path);

    // The fourteen fields, CP949, no line end.
    std::string write() const;
    // False when the file could not be written; the earlier file then stays.
    bool save(const std::string& path) const;
};

} // namespace kelvora
