/*
 * Builds seat changes with known difficulty, and random ones, as input for a seat search. A
 * builder marks seats on a grid while it appends to a list of kinds; the list's length after an
 * append is the number of the student just added, and that number goes into the grid as the
 * previous seating. `finish` then turns the kinds into the student table and packs it with the
 * grid and the rules. Several builders start from another builder's instance and only add rules
 * and a new name. The larger ruled cases use generators with constant seeds and so repeat exactly,
 * while the random small ones draw from the caller's generator.
 */
#include "bench/SeatInstances.h"

#include <algorithm>
#include <vector>

namespace kelvora::seat_instances {
namespace {

// Other is written to the student table as "?", which is neither boy nor girl.
enum class Kind { Boy, Girl, Other };

// Student numbers start at 1 because row 0 is the header: `kinds[i]` describes student i + 1 in
// row i + 1. The grid uses the same numbers.
StudentList makeStudents(const std::vector<Kind>& kinds)
{
    StudentList students(static_cast<int>(kinds.size()) + 1, StudentList::Columns);
    const auto head = StudentList::header();
    for (int column = 0; column < StudentList::Columns; ++column)
        students.setCell(0, column, head[static_cast<std::size_t>(column)]);
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        students.setCell(row, StudentList::Position, std::to_string(row));
        students.setCell(row, StudentList::Number, std::to_string(row));
        students.setCell(row, StudentList::Name, "학생" + std::to_string(row));
        students.setCell(row, StudentList::Gender,
                         kinds[i] == Kind::Boy        ? StudentList::Boy
                             : kinds[i] == Kind::Girl ? StudentList::Girl
                                                      : "?");
    }
    return students;
}

// `student` is whoever sat here before, with 0 for an empty seat. The seat becomes active either
// way, and its fixed mark is left as it was.
void seat(SeatGrid& grid, int cell, int gender, int student)
{
    const auto i = static_cast<std::size_t>(cell);
    grid.active[i] = 1;
    grid.gender[i] = gender;
    grid.student[i] = student;
}

// Boys' seats from row 2 on, one boy on each, numbered from `firstStudent`.
void addBoys(SeatGrid& grid, std::vector<Kind>& kinds, int boys)
{
    for (int b = 0; b < boys; ++b) {
        // The append must come before the size is read, since the new size is this boy's number.
        // After one girl in the list, the first boy is student 2.
        kinds.push_back(Kind::Boy);
        seat(grid, SeatGrid::index(2, 0) + b, SeatGrid::BoySeat, static_cast<int>(kinds.size()));
    }
}

SeatInstance finish(std::string name, SeatGrid grid, const std::vector<Kind>& kinds, SeatSearchRules rules)
{
    SeatInstance instance;
    instance.name = std::move(name);
    instance.grid = grid;
    instance.students = makeStudents(kinds);
    // The count is taken from the finished table and covers boys and girls only. A list of Boy,
    // Other, Girl gives `studentCount` 2 although the table has three students.
    const auto counts = instance.students.counts();
    instance.studentCount = counts.boys + counts.girls;
    instance.rules = rules;
    return instance;
}

} // namespace

SeatInstance loneGirl(int boys)
{
    SeatGrid grid;
    std::vector<Kind> kinds {Kind::Girl};
    seat(grid, 0, SeatGrid::GirlSeat, 1);
    addBoys(grid, kinds, boys);
    // The contradiction also needs the gender rule, so `noGender` must stay unset: with it the
    // girl could take a boys' seat.
    return finish("lone girl", grid, kinds, {.noSameSeat = true});
}

SeatInstance deskmateTriangle(int boys)
{
    SeatGrid grid;
    std::vector<Kind> kinds {Kind::Girl, Kind::Girl, Kind::Girl};
    // The middle girl sat between the two others.
    seat(grid, 0, SeatGrid::GirlSeat, 2);
    seat(grid, 1, SeatGrid::GirlSeat, 1);
    seat(grid, 2, SeatGrid::GirlSeat, 3);
    addBoys(grid, kinds, boys);
    // The previous deskmates are 1-2 and 1-3. Somebody must take the middle: girl 1 would again
    // have both beside her, and girl 2 or 3 in the middle would again have girl 1 at one side.
    // Every order therefore repeats a pair.
    return finish("deskmate triangle", grid, kinds, {.noRepeatedDeskmate = true});
}

SeatInstance linkedTriangle(int boys)
{
    SeatGrid grid;
    std::vector<Kind> kinds {Kind::Girl, Kind::Girl, Kind::Girl, Kind::Boy, Kind::Boy};
    // The row reads 4, 2, 1, 3, 5, so the old pairs 4-2, 2-1, 1-3 and 3-5 form one chain. The
    // order in `kinds` matters here: the seats name students 1 to 3 as girls and 4 and 5 as boys,
    // and `addBoys` goes on from 6.
    seat(grid, 0, SeatGrid::BoySeat, 4);
    seat(grid, 1, SeatGrid::GirlSeat, 2);
    seat(grid, 2, SeatGrid::GirlSeat, 1);
    seat(grid, 3, SeatGrid::GirlSeat, 3);
    seat(grid, 4, SeatGrid::BoySeat, 5);
    addBoys(grid, kinds, boys);
    return finish("linked triangle", grid, kinds, {.noRepeatedDeskmate = true});
}

SeatInstance fullClass(int rows)
{
    SeatGrid grid;
    std::vector<Kind> kinds;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < SeatGrid::Columns; ++column) {
            // The gender changes with every desk of two and again with every row, so desks of one
            // gender do not line up behind each other. Row 0 starts with boys on columns 0 and 1
            // and has 10 boys and 8 girls; row 1 starts with girls and has the reverse.
            const int gender = (column / 2 + row) % 2 == 0 ? SeatGrid::BoySeat : SeatGrid::GirlSeat;
            // The student's kind follows the seat's gender, which leaves exactly as many boys as
            // boys' seats and as many girls as girls' seats.
            kinds.push_back(gender == SeatGrid::BoySeat ? Kind::Boy : Kind::Girl);
            seat(grid, SeatGrid::index(row, column), gender, static_cast<int>(kinds.size()));
        }
    }
    return finish("full class", grid, kinds, {.noRepeatedDeskmate = true, .noSameSeat = true});
}

SeatInstance easyRoom(int rows, int columns, int students, SeatSearchRules rules)
{
    SeatGrid grid;
    std::vector<Kind> kinds;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int gender = (column / 2 + row) % 2 == 0 ? SeatGrid::BoySeat : SeatGrid::GirlSeat;
            // Decided before the append, so the count covers the students already placed. With 6
            // rows, 6 columns and 30 students, rows 0 to 4 are filled and row 5 stays active but
            // empty. Students beyond rows * columns are not created.
            const bool seated = static_cast<int>(kinds.size()) < students;
            if (seated)
                kinds.push_back(gender == SeatGrid::BoySeat ? Kind::Boy : Kind::Girl);
            seat(grid, SeatGrid::index(row, column), gender, seated ? static_cast<int>(kinds.size()) : 0);
        }
    }
    return finish("easy room", grid, kinds, rules);
}

// The sequence of draws defines the instance: adding, dropping or reordering one changes
// everything that follows for the same seed. Nothing here makes sure that a seating exists.
SeatInstance randomSmall(std::mt19937& random)
{
    const auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
    // Gives 0 to n - 1, and `n` must be above zero because it is the divisor.
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };

    SeatGrid grid;
    const int rows = 1 + below(3);
    const int columns = 2 + below(4);
    std::vector<int> cells;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int cell = SeatGrid::index(row, column);
            const auto i = static_cast<std::size_t>(cell);
            grid.active[i] = chance(85) ? 1 : 0;
            grid.gender[i] = chance(5) ? SeatGrid::EitherSeat : below(2);
            cells.push_back(cell);
        }
    }
    std::vector<Kind> kinds;
    // Between 1 and 8 students, and no more than there are cells: a room of 1 row and 2 columns
    // gets one or two. Inactive cells count too, so students may outnumber the usable seats.
    const int students = 1 + below(std::min<int>(8, static_cast<int>(cells.size())));
    for (int s = 0; s < students; ++s)
        kinds.push_back(chance(8) ? Kind::Other : chance(50) ? Kind::Boy : Kind::Girl);
    // Most students sat somewhere before, a few on fixed seats.
    for (int s = 1; s <= students; ++s) {
        if (!chance(85))
            continue;
        const auto cell = static_cast<std::size_t>(
            cells[static_cast<std::size_t>(below(static_cast<int>(cells.size())))]);
        // A cell that is already taken is not drawn again. The student simply has no previous
        // seat, so nobody is listed on two cells and no earlier entry is overwritten.
        if (grid.student[cell] != 0)
            continue;
        grid.student[cell] = s;
        // Drawn only after a student was put on the cell, so a fixed mark always belongs to an
        // occupied seat, though that seat may be inactive.
        grid.fixed[cell] = chance(12) ? 1 : 0;
    }
    // Braces evaluate their initialisers from left to right, so the three draws have a defined
    // order.
    const SeatSearchRules rules {.noGender = chance(25), .noRepeatedDeskmate = chance(60), .noSameSeat = chance(60)};
    return finish("random small", grid, kinds, rules);
}

SeatInstance randomSmallWithRules(std::mt19937& random)
{
    auto instance = randomSmall(random);
    const auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
    const int n = std::max(instance.studentCount, 1);
    // Reaches one number past the count: with n = 4 it gives 1 to 5, so rules can also name a
    // student beyond `studentCount`.
    const auto student = [&] { return 1 + static_cast<int>(random() % static_cast<unsigned>(n + 1)); };
    auto& rules = instance.rules;
    if (chance(60)) {
        const int pairs = 1 + static_cast<int>(random() % 3);
        for (int i = 0; i < pairs; ++i) {
            // Two separate statements keep the order of the draws defined. If both give the same
            // student the pair is dropped, so fewer than `pairs` may be added.
            const int a = student();
            const int b = student();
            if (a != b)
                rules.keptApart.push_back(
                    {a, b, chance(50) ? SeatingRuleList::Distance::Around : SeatingRuleList::Distance::Beside});
        }
    }
    if (chance(50)) {
        rules.frontRows = 1 + static_cast<int>(random() % 3);
        // Going upward through the numbers leaves `frontStudents` in ascending order without
        // duplicates. It may stay empty although `frontRows` is set.
        for (int s = 1; s <= n + 1; ++s) {
            if (chance(30))
                rules.frontStudents.push_back(s);
        }
    }
    if (chance(40)) {
        const int pairs = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < pairs; ++i) {
            const int a = student();
            const int b = student();
            if (a != b)
                rules.rememberedDeskmates.emplace_back(std::min(a, b), std::max(a, b));
        }
    }
    instance.name = "random small with rules";
    return instance;
}

SeatInstance ruledClass()
{
    // The 30 students fill the first five rows of the room, so the sixth row is free to move into.
    auto instance = easyRoom(6, 6, 30, {.noRepeatedDeskmate = true, .noSameSeat = true});
    auto& rules = instance.rules;
    std::mt19937 random(27);
    const auto student = [&] { return 1 + static_cast<int>(random() % 30u); };
    // Runs on the list's size, so a draw of the same student twice is repeated rather than lost.
    // The size also picks the distance: even gives Around and odd Beside, five of each in the end.
    // The same pair may occur more than once.
    while (rules.keptApart.size() < 10) {
        const int a = student();
        const int b = student();
        if (a != b)
            rules.keptApart.push_back({a, b,
                                       rules.keptApart.size() % 2 == 0 ? SeatingRuleList::Distance::Around
                                                                       : SeatingRuleList::Distance::Beside});
    }
    rules.frontStudents = {3, 8, 14, 21, 27};
    rules.frontRows = 2;
    // Ten past seatings: the class in shifted orders along the six rows of six.
    for (int past = 1; past <= 10; ++past) {
        // The factors 7 and 11 share no divisor with 30, so each order contains every student
        // exactly once. Past seating 1 starts with students 2 and 13, past seating 2 with 3 and
        // 10.
        std::vector<int> order(30);
        for (int i = 0; i < 30; ++i)
            order[static_cast<std::size_t>(i)] = (i * (past % 2 == 0 ? 7 : 11) + past) % 30 + 1;
        for (int i = 0; i + 1 < 30; ++i) {
            // Skips neighbours in the order that are split by a row's end, such as positions 5 and
            // 6. That leaves 25 pairs for each past seating, stored with the lower number first.
            if ((i + 1) % 6 != 0) {
                const int a = order[static_cast<std::size_t>(i)];
                const int b = order[static_cast<std::size_t>(i + 1)];
                rules.rememberedDeskmates.emplace_back(std::min(a, b), std::max(a, b));
            }
        }
    }
    instance.name = "class of 30 with rules";
    return instance;
}

SeatInstance ruledFullRoom(int pairs)
{
    auto instance = fullClass(16);
    std::mt19937 random(2027);
    auto& rules = instance.rules;
    // 288 is the number of students in 16 rows of 18, so the divisor must change together with the
    // argument of `fullClass` above.
    const auto student = [&] { return 1 + static_cast<int>(random() % 288u); };
    while (static_cast<int>(rules.keptApart.size()) < pairs) {
        const int a = student();
        const int b = student();
        if (a != b)
            rules.keptApart.push_back({a, b,
                                       rules.keptApart.size() % 2 == 0 ? SeatingRuleList::Distance::Around
                                                                       : SeatingRuleList::Distance::Beside});
    }
    instance.name = "full room with kept-apart pairs";
    return instance;
}

namespace {

// Row 0: a boys' seat for the first student, a boy who must sit at the front, and 17 girls'
// seats for 17 girls; boys' seats full of boys in the rows behind.
SeatInstance frontRowOfGirls(int boyRows, std::string name)
{
    SeatGrid grid;
    std::vector<Kind> kinds {Kind::Boy};
    // Student 0 on every seat means nobody sat anywhere before, so the deskmate and same-seat
    // rules set below have nothing to forbid. The numbers come only from the order in `kinds`: the
    // boy is 1 and the girls are 2 to 18.
    seat(grid, 0, SeatGrid::BoySeat, 0);
    for (int column = 1; column < SeatGrid::Columns; ++column) {
        kinds.push_back(Kind::Girl);
        seat(grid, column, SeatGrid::GirlSeat, 0);
    }
    for (int row = 1; row <= boyRows; ++row) {
        for (int column = 0; column < SeatGrid::Columns; ++column) {
            kinds.push_back(Kind::Boy);
            seat(grid, SeatGrid::index(row, column), SeatGrid::BoySeat, 0);
        }
    }
    SeatSearchRules rules {.noRepeatedDeskmate = true, .noSameSeat = true};
    rules.frontStudents = {1};
    return finish(std::move(name), grid, kinds, rules);
}

} // namespace

SeatInstance onlyOneSeating(int boyRows)
{
    auto instance = frontRowOfGirls(boyRows, "only one seating");
    for (int a = 1; a <= SeatGrid::Columns; ++a) {
        // Starting at a + 2 leaves only consecutive numbers free to sit together. Boy 1 holds
        // column 0, so only 2 can sit next to him, then only 3, and so on to 18. This takes 136
        // pairs.
        for (int b = a + 2; b <= SeatGrid::Columns; ++b)
            instance.rules.keptApart.push_back({a, b, SeatingRuleList::Distance::Beside});
    }
    return instance;
}

SeatInstance loneStar(int boyRows)
{
    auto instance = frontRowOfGirls(boyRows, "no seating: one kept from all");
    // The 16 pairs leave out only boy 1, who can cover one side of girl 2 at most. On column 1 she
    // still has a girl on column 2, and further along she has girls on every side.
    for (int b = 3; b <= SeatGrid::Columns; ++b)
        instance.rules.keptApart.push_back({2, b, SeatingRuleList::Distance::Beside});
    return instance;
}

namespace {

// Every listed student kept out of every other's surroundings.
void keepAllApart(SeatSearchRules& rules, const std::vector<int>& students)
{
    // Each pair is added once, the earlier entry first: five students make 10 pairs and nine make
    // 36. A list of one or none adds nothing.
    for (std::size_t a = 0; a < students.size(); ++a) {
        for (std::size_t b = a + 1; b < students.size(); ++b)
            rules.keptApart.push_back({students[a], students[b], SeatingRuleList::Distance::Around});
    }
}

} // namespace

SeatInstance keptApartClass(int kept)
{
    SeatGrid grid;
    std::vector<Kind> kinds;
    std::vector<int> boys;
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 6; ++column) {
            const bool boy = column % 2 == 0;
            kinds.push_back(boy ? Kind::Boy : Kind::Girl);
            const int student = static_cast<int>(kinds.size());
            // Collects boys in the order of their numbers. Boys sit on the even columns, three to
            // a row, so `kept` = 5 picks students 1, 3, 5, 7 and 9. There are 15 boys, and a
            // larger `kept` stops there.
            if (boy && static_cast<int>(boys.size()) < kept)
                boys.push_back(student);
            seat(grid, SeatGrid::index(row, column), boy ? SeatGrid::BoySeat : SeatGrid::GirlSeat, student);
        }
    }
    SeatSearchRules rules {.noRepeatedDeskmate = true, .noSameSeat = true};
    keepAllApart(rules, boys);
    return finish("class of 30, " + std::to_string(kept) + " kept apart", grid, kinds, rules);
}

SeatInstance keptApartPair()
{
    SeatGrid grid;
    std::vector<Kind> kinds;
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 9; ++column) {
            kinds.push_back(Kind::Boy);
            seat(grid, SeatGrid::index(row, column), SeatGrid::BoySeat, static_cast<int>(kinds.size()));
        }
    }
    SeatSearchRules rules;
    // These five sat side by side on columns 0 to 4 of row 0, so the previous seating itself
    // breaks the rule and they have to spread out.
    keepAllApart(rules, {1, 2, 3, 4, 5});
    return finish("2x9 room, five kept apart", grid, kinds, rules);
}

SeatInstance keptApartFront()
{
    auto instance = fullClass(16);
    // Students of the back rows, a boy and a girl by turns, as the even front columns are.
    std::vector<int> front;
    // Takes students 181, 183 and so on to 197. Row 10 has the same desk pattern as row 0 because
    // both row numbers are even, so the nine are five boys and four girls, just what the even
    // columns of row 0 offer. An odd row would give four boys and five girls.
    for (int column = 0; column < SeatGrid::Columns; column += 2)
        front.push_back(instance.grid.student[static_cast<std::size_t>(SeatGrid::index(10, column))]);
    instance.rules.frontStudents = front;
    std::sort(instance.rules.frontStudents.begin(), instance.rules.frontStudents.end());
    instance.rules.frontRows = 2;
    keepAllApart(instance.rules, front);
    instance.name = "full room, nine front students kept apart";
    return instance;
}

SeatInstance fourBoysSeats()
{
    SeatGrid grid;
    std::vector<Kind> kinds;
    for (int cell = 0; cell < SeatGrid::CellCount; ++cell) {
        // These are cells 133 to 136, held before by boys 134 to 137. The deskmate rule leaves the
        // four only two orders, 135, 137, 134, 136 and its mirror image, and neither puts a boy
        // back on his own seat.
        const bool boy = SeatGrid::rowOf(cell) == 7 && SeatGrid::columnOf(cell) >= 7 && SeatGrid::columnOf(cell) < 11;
        kinds.push_back(boy ? Kind::Boy : Kind::Girl);
        seat(grid, cell, boy ? SeatGrid::BoySeat : SeatGrid::GirlSeat, static_cast<int>(kinds.size()));
    }
    return finish("four boys' seats in a full room", grid, kinds, {.noRepeatedDeskmate = true, .noSameSeat = true});
}

} // namespace kelvora::seat_instances
