/*
 * Checks the merge of stored settings with those the editor holds: the runner's six fields come
 * from the stored copy and the rest from the edited one, so the editor's defaults do not overwrite
 * them.
 */
#include "seatswap_edit/engine/SeatScreenFields.h"

#include <gtest/gtest.h>

using namespace kelvora;

TEST(SeatScreenFields, TakesTheEditorsFieldsAndKeepsTheRunners)
{
    SeatScreenSettings stored;
    stored.hideFixedSeats = true;
    stored.soundsOff = true;
    stored.autoFocus = true;
    stored.windowMode = true;
    stored.resolutionIndex = 1;
    stored.colourDepthIndex = 0;
    SeatScreenSettings edited; // as the editor read the file at its start: runner fields at defaults
    // The colours all differ, so fields mixed up with one another would show.
    edited.backgroundColour = 1;
    edited.frontLabelColour = 2;
    edited.boySeatColour = 3;
    edited.girlSeatColour = 4;
    edited.fixedSeatColour = 5;
    edited.seatTextColour = 6;
    edited.fontName = "바탕";
    edited.frontLabelText = "교탁";

    SeatScreenSettings expected = edited;
    expected.hideFixedSeats = true;
    expected.soundsOff = true;
    expected.autoFocus = true;
    expected.windowMode = true;
    expected.resolutionIndex = 1;
    expected.colourDepthIndex = 0;
    EXPECT_EQ(SeatScreenFields::withEditorFields(stored, edited), expected);
}
