#pragma once

namespace kelvora {

// The rules a seat change is run under, as the start window's check boxes set them.
struct SeatRules {
    // Boys and girls may take any seat.
    bool noGender = false;
    // Nobody sits directly beside a student who sat beside them before.
    bool noRepeatedDeskmate = false;
    // Nobody gets the seat they had before.
    bool noSameSeat = false;
};

} // namespace kelvora
