// The seat change's stage as a teacher sees it on a projector: the real start window opens
// the sample class, starts "자동 뒤섞기" in full screen on a 1920x1080 screen, and the stage
// is driven through the real presentation display (the scaled graphics view).
// - shuffleTick: one tick of the shuffle, every paint it causes done; processor time per
//   tick, with the screen area repainted per tick and the paints per tick as counters.
// - shuffleRunning: one second of the shuffle running on its own 30 ms timer, as the class
//   watches it; the whole process's processor share of that second is `cpu_percent`.
// - idleStage: one second of the stage standing still but for its animated pictures;
//   the processor share of that second is `cpu_percent`.
// Run: build/bench/presentation_stage_bench  (offscreen, software drawing as under Xvfb).
#include "seatswap/AutoShuffleStyle.h"
#include "seatswap/CheckPanel.h"
#include "seatswap/PresentationWindow.h"
#include "seatswap/ShufflePanel.h"
#include "seatswap/StartWindow.h"
#include "ui/SeatingSettingsGroup.h"

#include "core/DateSource.h"
#include "core/SeatChangeFile.h"
#include "core/SeatScreenSettings.h"
#include "ui/MediaPlayer.h"
#include "ui/ModuleStarter.h"
#include "ui/PresentationDisplay.h"
#include "ui/ScriptedDialogs.h"
#include "ui/SeatSettingsPanel.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QPaintEvent>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <ctime>
#include <functional>
#include <memory>

namespace {

using namespace kelvora;

double processSeconds()
{
    timespec now {};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void runEventLoopFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool waitFor(const std::function<bool()>& condition, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!condition() && !deadline.hasExpired())
        runEventLoopFor(10);
    return condition();
}

class NoStarter : public ModuleStarter {
public:
    bool start(const QString&, const QString&) override { return false; }
};

// Counts the viewport's paints and the screen pixels they cover.
class PaintCounter : public QObject {
public:
    long long paints = 0;
    long long pixels = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            for (const QRect& rect : static_cast<QPaintEvent*>(event)->region())
                pixels += static_cast<long long>(rect.width()) * rect.height();
        }
        return false;
    }
};

// A room of 288 seats, every one taken: 144 boys and 144 girls with Korean names of three
// syllables, the zoom at which the whole room fits the 1024x768 stage.
QString writeFullRoom(const QString& folder)
{
    static constexpr const char* Family[] = {"김", "이", "박", "최", "정", "강", "조", "윤", "장", "임"};
    static constexpr const char* Given[] = {"민준", "서연", "도윤", "하은", "지호", "수아", "예준", "지우",
                                            "시우", "서윤", "주원", "채원", "하준", "지민", "건우", "다은"};
    SeatChangeDocument document;
    StudentList students(SeatGrid::CellCount + 1, StudentList::Columns);
    const auto header = StudentList::header();
    for (int column = 0; column < StudentList::Columns; ++column)
        students.setCell(0, column, header[static_cast<std::size_t>(column)]);
    document.grid = SeatGrid::newDocument(SeatGrid::Columns, SeatGrid::Rows, -2);
    for (int row = 1; row <= SeatGrid::CellCount; ++row) {
        const bool boy = row % 2 == 1;
        students.setCell(row, StudentList::Position, std::to_string(row));
        students.setCell(row, StudentList::Number, std::to_string(10100 + row));
        students.setCell(row, StudentList::Name, std::string(Family[row % 10]) + Given[(row / 10) % 16]);
        students.setCell(row, StudentList::Gender, boy ? StudentList::Boy : StudentList::Girl);
        const auto cell = static_cast<std::size_t>(row - 1);
        document.grid.active[cell] = 1;
        document.grid.gender[cell] = boy ? SeatGrid::BoySeat : SeatGrid::GirlSeat;
        document.grid.student[cell] = row;
    }
    document.students = students;
    document.settings.placementMethod = SeatingSettings::AutoShuffle;
    const QString path = folder + QStringLiteral("/full-room.kvc");
    if (!SeatChangeFile::save(path.toStdString(), document, CivilDate {2026, 12, 15}).saved)
        qFatal("the full room could not be written");
    return path;
}

// The start window with a class, the stage shown full screen with the shuffle panel up and
// the shuffle not yet running.
struct Stage {
    ScriptedDialogs dialogs;
    FixedDateSource dates {CivilDate {2026, 12, 15}};
    NoStarter starter;
    StartWindow window {{dialogs, starter, dates, MediaPlayer::factory(), QStringLiteral(KELVORA_PROGRAM_DIR),
                         QStringLiteral(KELVORA_PROGRAM_DIR)}};
    PaintCounter counter;

    explicit Stage(const QString& file = QStringLiteral(KELVORA_SAMPLES "/seats.kvc"))
    {
        SeatScreenSettings screen;
        screen.soundsOff = true;
        screen.windowMode = false;
        window.settingsPanel()->load(screen);
        window.show();
        window.openPath(file);
        window.runSettings()->methodList()->setCurrentIndex(SeatingSettings::AutoShuffle);
        window.runSettings()->speedSlider()->setValue(1);
        window.startButton()->click();
        window.checkPanel()->startButton()->click();
        ShufflePanel* panel = window.presentation()->shufflePanel();
        if (!waitFor([&] { return panel->isVisible(); }, 30000))
            qFatal("the shuffle panel did not show");
        // Let the intro's last paints settle.
        runEventLoopFor(300);
        display()->viewport()->installEventFilter(&counter);
    }

    PresentationDisplay* display() const { return window.display(); }
};

void checkScreen(benchmark::State& state, const Stage& stage)
{
    const QSize screen = stage.display()->size();
    if (screen != QSize(1920, 1080))
        state.SkipWithError("the display is not 1920x1080");
}

QString stageFile(const benchmark::State& state, const QTemporaryDir& folder)
{
    return state.range(0) == 0 ? QStringLiteral(KELVORA_SAMPLES "/seats.kvc") : writeFullRoom(folder.path());
}

void shuffleTick(benchmark::State& state)
{
    QTemporaryDir folder;
    Stage stage(stageFile(state, folder));
    checkScreen(state, stage);
    AutoShuffleStyle* shuffle = stage.window.presentation()->shuffleStyle();
    long long ticks = 0;
    for (auto _ : state) {
        shuffle->shuffleTick();
        // Everything the tick caused, down to the flush, as the event loop would do it.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        ++ticks;
    }
    state.counters["paints_per_tick"] = static_cast<double>(stage.counter.paints) / static_cast<double>(ticks);
    state.counters["repainted_share"] = static_cast<double>(stage.counter.pixels) / static_cast<double>(ticks) /
        (1920.0 * 1080.0);
}

void shuffleRunning(benchmark::State& state)
{
    QTemporaryDir folder;
    Stage stage(stageFile(state, folder));
    checkScreen(state, stage);
    ShufflePanel* panel = stage.window.presentation()->shufflePanel();
    panel->shuffleButton()->click();
    AutoShuffleStyle* shuffle = stage.window.presentation()->shuffleStyle();
    if (!shuffle->shuffling())
        state.SkipWithError("the shuffle did not start");
    runEventLoopFor(300);
    stage.counter.paints = 0;
    stage.counter.pixels = 0;
    double busy = 0;
    long long seconds = 0;
    for (auto _ : state) {
        const double start = processSeconds();
        runEventLoopFor(1000);
        busy += processSeconds() - start;
        ++seconds;
    }
    state.counters["cpu_percent"] = 100.0 * busy / static_cast<double>(seconds);
    state.counters["paints_per_s"] = static_cast<double>(stage.counter.paints) / static_cast<double>(seconds);
}

void idleStage(benchmark::State& state)
{
    Stage stage;
    checkScreen(state, stage);
    double busy = 0;
    long long seconds = 0;
    for (auto _ : state) {
        const double start = processSeconds();
        runEventLoopFor(1000);
        busy += processSeconds() - start;
        ++seconds;
    }
    state.counters["cpu_percent"] = 100.0 * busy / static_cast<double>(seconds);
    state.counters["paints_per_s"] = static_cast<double>(stage.counter.paints) / static_cast<double>(seconds);
    state.counters["repainted_share"] = static_cast<double>(stage.counter.pixels) /
        static_cast<double>(stage.counter.paints ? stage.counter.paints : 1) / (1920.0 * 1080.0);
}

// Argument 0: the sample class; 1: the full room of 288 seats.
BENCHMARK(shuffleTick)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(300);
BENCHMARK(shuffleRunning)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(5);
BENCHMARK(idleStage)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    // One screen of 1920x1080 on the offscreen platform.
    QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(R"({"screens": [{"name": "projector", "x": 0, "y": 0, "width": 1920, "height": 1080,)"
                   R"( "logicalDpi": 96, "dpr": 1}]})") < 0)
        return 1;
    file.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
