/*
 * Holds an opened seat change file in memory, brings its values into range and sums up its
 * students and seats. Both ways of reading pass through the same normalising step, so later code
 * can index by student number and settings without meeting values outside their limits.
 */
#include "seating/OpenedSeatFile.h"

#include "core/SeatGridGeometry.h"

#include <algorithm>

namespace kelvora {

SeatFileCounts SeatFileCounts::of(const SeatChangeDocument& document)
{
    SeatFileCounts counts;
    const auto students = document.students.counts();
    counts.boys = students.boys;
    counts.girls = students.girls;
    const SeatGrid& grid = document.grid;
    for (std::size_t i = 0; i < grid.active.size(); ++i) {
        if (grid.active[i] == 0)
            continue;
        ++counts.activeSeats;
        // Placed students are sorted by the gender of the seat, not of the student, and a seat of
        // neither gender counts only as active.
        const bool placed = grid.student[i] != 0;
        if (grid.gender[i] == SeatGrid::BoySeat) {
            ++counts.boySeats;
            counts.placedBoys += placed ? 1 : 0;
        } else if (grid.gender[i] == SeatGrid::GirlSeat) {
            ++counts.girlSeats;
            counts.placedGirls += placed ? 1 : 0;
        }
    }
    return counts;
}

SeatChangeFile::ReadResult OpenedSeatFile::load(const std::string& path)
{
    auto result = SeatChangeFile::load(path, document_, SeatChangeFile::Reader::Runner);
    if (result.opened)
        normalise(document_);
    return result;
}

SeatChangeFile::ReadResult OpenedSeatFile::read(std::string_view bytes)
{
    auto result = SeatChangeFile::read(bytes, document_, SeatChangeFile::Reader::Runner);
    // Unlike load, there is no opening step that can fail, so the values are normalised whatever
    // the result says.
    normalise(document_);
    return result;
}

void OpenedSeatFile::normalise(SeatChangeDocument& document)
{
    SeatGrid& grid = document.grid;
    const int students = document.students.studentCount();
    for (std::size_t i = 0; i < grid.student.size(); ++i) {
        // Student numbers start at 1 and 0 is an empty seat: with 30 students, 30 stays and 31 is
        // cleared. The fixed mark goes with it, or an empty seat would stay fixed.
        if (grid.student[i] < 0 || grid.student[i] > students) {
            grid.student[i] = 0;
            grid.fixed[i] = 0;
        }
    }
    grid.zoom = SeatGridGeometry::clampZoom(grid.zoom);
    // Rules about students the list does not hold name nobody.
    document.rules.keepStudents(students);
    // The sizes the front label is placed by, held as the editor holds them.
    grid.directWidth = std::clamp(grid.directWidth, 1, SeatGrid::Columns);
    grid.directHeight = std::clamp(grid.directHeight, 1, SeatGrid::Rows);
    grid.themeWidth = std::clamp(grid.themeWidth, 0, SeatGrid::Columns);

    SeatingSettings& settings = document.settings;
    if (settings.placementMethod < SeatingSettings::AutoRandom ||
        settings.placementMethod > SeatingSettings::AutoShuffle)
        settings.placementMethod = SeatingSettings::AutoRandom;
    if (settings.placementOrder < 0 || settings.placementOrder >= SeatingSettings::OrderCount)
        settings.placementOrder = 0;
    // The fallback is read from a fresh settings object, so it follows the default declared there.
    if (settings.speed < SeatingSettings::FastestSpeed || settings.speed > SeatingSettings::SlowestSpeed)
        settings.speed = SeatingSettings().speed;
}

} // namespace kelvora
