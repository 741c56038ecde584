#pragma once

#include <string>
#include <vector>

namespace kelvora {

// How a seat change is run: the "@setup@" values of a seat change file, in file order.
struct SeatingSettings {
    enum Method { AutoRandom = 0, LotDrawing = 1, AutoShuffle = 2 };
    static constexpr int OrderCount = 11;
    static constexpr int FastestSpeed = 1;
    static constexpr int SlowestSpeed = 5;

    int placementMethod = AutoRandom;
    int placementOrder = 0;
    int speed = 3;
    bool noGenderSeparation = false;
    bool showNoteWhilePlacing = false;
    // Read only from files newer than 203, 206 and 207 in turn.
    bool notNextToPreviousDeskmate = false;
    bool notOnSameSeatAgain = false;
    bool hidePreviousSeating = false;

    bool operator==(const SeatingSettings&) const = default;

    // The captions of the placement methods and orders, by value.
    static std::vector<std::string> methodTexts();
    static std::vector<std::string> orderTexts();
};

} // namespace kelvora
