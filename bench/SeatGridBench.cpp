// The presentation's seat grid on a full room: 288 active seats, 288 students. One redraw
// in each caption mode (data of all 288 cells, then painting the whole seat panel) and one
// tick of the auto shuffle (engine step, redraw, the two seats marked, paint).
// Run: build/bench/seat_grid_bench  (offscreen; the stage draws in software as under Xvfb).
#include "seating/SeatAssignmentEngine.h"
#include "seatswap/SeatBoard.h"
#include "seatswap/SeatRun.h"

#include "core/RunnerRandom.h"
#include "core/SeatScreenSettings.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using namespace kelvora;

SeatRun fullRoom()
{
    SeatRun run;
    run.students = StudentList(SeatGrid::CellCount + 1, StudentList::Columns);
    for (int row = 1; row <= SeatGrid::CellCount; ++row) {
        run.students.setCell(row, StudentList::Number, std::to_string(row));
        run.students.setCell(row, StudentList::Name, "학생" + std::to_string(row));
        run.students.setCell(row, StudentList::Gender, row % 2 != 0 ? StudentList::Boy : StudentList::Girl);
    }
    for (int cell = 0; cell < SeatGrid::CellCount; ++cell) {
        const auto i = static_cast<std::size_t>(cell);
        run.grid.active[i] = 1;
        run.grid.gender[i] = cell % 2;
        run.grid.student[i] = cell + 1;
    }
    run.grid.fixed.fill(0);
    return run;
}

// A board at zoom 0 with the grid shown, as it stands after the intro.
struct Stage {
    SeatRun run = fullRoom();
    SeatBoard board;
    QImage canvas;

    Stage()
    {
        board.resize(785, 448);
        board.setRun(&run);
        board.applyScreenSettings(SeatScreenSettings());
        board.layOut();
        board.showActiveSeats();
        canvas = QImage(board.panel()->size(), QImage::Format_RGB32);
    }

    void paint()
    {
        QPainter painter(&canvas);
        board.panel()->render(&painter);
    }
};

// Two students change places between redraws, as in a shuffle tick; every seat is painted.
void redraw(benchmark::State& state, SeatCaptions::Mode mode)
{
    Stage stage;
    for (auto _ : state) {
        std::swap(stage.run.grid.student[0], stage.run.grid.student[1]);
        stage.board.redraw(mode);
        stage.paint();
    }
}

// The worst case: every caption is new (the caption list switched between two labels), so
// every seat's text is laid out again before it is painted.
void redrawEveryCaptionNew(benchmark::State& state)
{
    Stage stage;
    int turn = 0;
    for (auto _ : state) {
        stage.board.setStudentLabel(turn % 2 == 0 ? SeatCaptions::StudentLabel::Name
                                                  : SeatCaptions::StudentLabel::Number);
        stage.board.redraw(SeatCaptions::Mode::Reveal);
        stage.paint();
        ++turn;
    }
}

void shuffleTick(benchmark::State& state)
{
    Stage stage;
    RunnerRandom random(20091215);
    for (auto _ : state) {
        const auto [d, e] = SeatAssignmentEngine::shuffleStep(stage.run.grid, random);
        stage.board.redraw(SeatCaptions::Mode::Reveal);
        stage.board.highlight(d);
        stage.board.highlight(e);
        stage.paint();
    }
}

// The data part of a redraw alone: what a tick costs before Qt paints the changed seats.
void redrawData(benchmark::State& state)
{
    Stage stage;
    for (auto _ : state) {
        std::swap(stage.run.grid.student[0], stage.run.grid.student[1]);
        stage.board.redraw(SeatCaptions::Mode::Reveal);
    }
}

BENCHMARK_CAPTURE(redraw, seat_numbers, SeatCaptions::Mode::SeatNumbers)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(redraw, previous_seating, SeatCaptions::Mode::PreviousSeating)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(redraw, reveal, SeatCaptions::Mode::Reveal)->Unit(benchmark::kMicrosecond);
BENCHMARK(redrawEveryCaptionNew)->Unit(benchmark::kMicrosecond);
BENCHMARK(shuffleTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(redrawData)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
