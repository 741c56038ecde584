#pragma once

#include "core/SeatGrid.h"
#include "core/StudentList.h"
#include "seating/SeatSearchRules.h"

#include <random>
#include <string>

namespace kelvora {

// A seat change as the engine receives it.
struct SeatInstance {
    std::string name;
    SeatGrid grid;
    StudentList students;
    int studentCount = 0;
    SeatSearchRules rules;
};

// Seat changes that make the plain search slow, and random small ones for comparisons.
namespace seat_instances {

// One girl whose previous seat is the only girls' seat, and `boys` boys on as many boys'
// seats, under "no same seat": no seating exists.
SeatInstance loneGirl(int boys);

// Three girls on a row of three girls' seats, the middle one a previous deskmate of both
// others, and `boys` boys on boys' seats elsewhere, under the deskmate rule: no seating
// exists.
SeatInstance deskmateTriangle(int boys);

// As deskmateTriangle, but the girls' row is flanked by boys who were deskmates of the
// outer girls, so every student belongs to one group.
SeatInstance linkedTriangle(int boys);

// A full classroom of `rows` rows of 18 seats in desks of two, boys and girls alternating
// by desk, everyone seated before, all rules on: a seating exists.
SeatInstance fullClass(int rows);

// An ordinary class: `students` students, boys and girls alternating by desk of two, who
// sat on the first of `rows` rows of `columns` seats before; `rules` as given. Seatings
// abound, so the plain search finds one at once.
SeatInstance easyRoom(int rows, int columns, int students, SeatSearchRules rules);

// A small random seat change: a few rows and columns, random genders, previous seats,
// fixed seats and rules.
SeatInstance randomSmall(std::mt19937& random);

// randomSmall with seating rules added at random: kept-apart pairs of both kinds, front
// students with K = 1..3, remembered deskmates.
SeatInstance randomSmallWithRules(std::mt19937& random);

// A class of 30 in 36 seats with 10 kept-apart pairs, 5 front students (K = 2) and ten
// remembered past seatings: a seating exists.
SeatInstance ruledClass();

// A full room of 288 with every old rule and `pairs` kept-apart pairs spread over it.
SeatInstance ruledFullRoom(int pairs);

// The first row: a boys' seat and 17 girls' seats, the only ones. Its 18 students (a boy
// who must sit at the front, then 17 girls) are each kept beside-apart from everyone but the
// ones next in number, so the row can only read 1, 2, ..., 18: exactly one seating. The
// other rows are full of boys.
SeatInstance onlyOneSeating(int boyRows);

// The same row, but the first girl is kept beside-apart from every other girl, and wherever
// she sits a girl sits beside her: none.
SeatInstance loneStar(int boyRows);

// A class of 30 in a room of 5 rows of 6 seats, boys' and girls' columns by turns, everyone
// seated before, the deskmate and same-seat rules on, and the first `kept` boys (1..9) kept
// out of each other's surroundings. A seating exists for every `kept`: nine fit only on the
// boys' columns 0, 2 and 4 of rows 0, 2 and 4.
SeatInstance keptApartClass(int kept);

// A room of 2 rows of 9 boys' seats with 18 boys, students 1 to 5 kept out of each other's
// surroundings: they fit only on columns 0, 2, 4, 6 and 8 of one row.
SeatInstance keptApartPair();

// The full class of 16 rows with nine front students (two front rows) kept out of each
// other's surroundings: they fit only on the even columns, boys and girls by turns as the
// desks are.
SeatInstance keptApartFront();

// 288 seats: four boys' seats side by side in the middle of one row and 284 girls' seats,
// everyone seated before, the deskmate and same-seat rules on and no other rule.
SeatInstance fourBoysSeats();

} // namespace seat_instances
} // namespace kelvora
