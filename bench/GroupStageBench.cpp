// The group draw's stage as the class sees it on a projector: 60 students in 12 groups,
// full screen on a 1920x1080 screen through the real presentation display (the scaled
// graphics view), the built-in picture behind, the 30 ms tick at speed 3.
// - revealRunning/0..1: one second of "한 명씩" and "모둠별로" under way; the whole
//   process's processor share of that second is `cpu_percent`, the paints of the view per
//   second `paints_per_s` (33 when every tick is painted on time).
// - allAtOnceRunning: "한 번에" from its start to the last card landed, every iteration
//   one whole run.
// - speakingOrderRunning: the same for the speaking order of 60.
// - pickSpinning: a pick-one spin of a class of 60, every iteration one spin.
// Sounds play into a silent player: the figures are the stage's own.
// Run: build/bench/group_stage_bench  (offscreen, software drawing as under Xvfb).
#include "groupdraw/GroupPresentation.h"
#include "groupdraw/GroupStage.h"

#include "core/DateSource.h"
#include "core/StudentList.h"
#include "ui/ModuleStarter.h"
#include "ui/PresentationDisplay.h"
#include "ui/ScriptedDialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <ctime>

namespace {

using namespace kelvora;

constexpr int Students = 60;
constexpr int Groups = 12;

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

class NoStarter : public ModuleStarter {
public:
    bool start(const QString&, const QString&) override { return false; }
};

class SilentPlayer : public SoundPlayer {
public:
    bool open(const QString&) override { return true; }
    qint64 lengthMs() override { return 60000; }
    void whenLengthKnown(std::function<void(qint64)> handler) override { handler(60000); }
    void play() override { }
    void stop() override { }
    void rewind() override { }
    void close() override { }
    bool isOpen() const override { return true; }
};

// Counts the viewport's paints.
class PaintCounter : public QObject {
public:
    long long paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

StudentList makeStudents()
{
    static constexpr const char* Family[] = {"김", "이", "박", "최", "정", "강", "조", "윤", "장", "임"};
    static constexpr const char* Given[] = {"민준", "서연", "도윤", "하은", "지호", "수아"};
    StudentList list(Students + 1, StudentList::Columns);
    const auto head = StudentList::header();
    for (int column = 0; column < StudentList::Columns; ++column)
        list.setCell(0, column, head[static_cast<std::size_t>(column)]);
    for (int i = 0; i < Students; ++i) {
        list.setCell(i + 1, StudentList::Position, std::to_string(i + 1));
        list.setCell(i + 1, StudentList::Number, std::to_string(i + 1));
        list.setCell(i + 1, StudentList::Name, std::string(Family[i % 10]) + Given[(i / 10) % 6]);
        list.setCell(i + 1, StudentList::Gender, i % 2 ? StudentList::Girl : StudentList::Boy);
    }
    return list;
}

GroupRun makeRun(GroupRun::Mode mode, GroupSettings::Style style)
{
    GroupRun run;
    run.mode = mode;
    run.style = style;
    run.speed = 3;
    run.document.students = makeStudents();
    run.groups.resize(Groups);
    for (int i = 0; i < Students; ++i) {
        run.groups[static_cast<std::size_t>(i % Groups)].push_back((i * 7) % Students);
        run.order.push_back((i * 7) % Students);
    }
    for (int group = 0; group < Groups; ++group) {
        run.groupNames.push_back(std::to_string(group + 1) + "모둠");
        run.leaders.push_back(run.groups[static_cast<std::size_t>(group)].front());
    }
    return run;
}

struct Stage {
    ScriptedDialogs dialogs;
    FixedDateSource dates {CivilDate {2026, 12, 15}};
    NoStarter starter;
    GroupRunnerServices services {{dialogs, starter, dates, [] { return std::make_unique<SilentPlayer>(); },
                                   QStringLiteral(KELVORA_PROGRAM_DIR), QStringLiteral(KELVORA_PROGRAM_DIR)},
                                  {}};
    RunnerRandom random {1};
    GroupPresentation presentation {services, random};
    PaintCounter counter;
    GroupRun run;

    Stage() { presentation.display()->viewport()->installEventFilter(&counter); }

    void start(GroupRun::Mode mode, GroupSettings::Style style)
    {
        run = makeRun(mode, style);
        presentation.start(run);
    }
};

bool fullHd(benchmark::State& state, const Stage& stage)
{
    if (stage.presentation.display()->size() == QSize(1920, 1080))
        return true;
    state.SkipWithError("the display is not 1920x1080");
    return false;
}

void report(benchmark::State& state, double busy, double seconds, long long paints)
{
    state.counters["cpu_percent"] = 100.0 * busy / seconds;
    state.counters["paints_per_s"] = static_cast<double>(paints) / seconds;
}

void revealRunning(benchmark::State& state)
{
    const auto style = static_cast<GroupSettings::Style>(state.range(0));
    Stage stage;
    stage.start(GroupRun::Mode::Groups, style);
    if (!fullHd(state, stage))
        return;
    // Past the boxes' appearance, into the cards.
    runEventLoopFor(1500);
    double busy = 0;
    double seconds = 0;
    long long paints = 0;
    for (auto _ : state) {
        const long long before = stage.counter.paints;
        const double start = processSeconds();
        runEventLoopFor(1000);
        busy += processSeconds() - start;
        seconds += 1;
        paints += stage.counter.paints - before;
        if (stage.presentation.revealDone())
            state.SkipWithError("the reveal ended while measured");
    }
    report(state, busy, seconds, paints);
}

// "한 번에" from the start to the last card landed: the shuffle in the middle, then every
// card flying to its group at once.
void allAtOnceRunning(benchmark::State& state)
{
    Stage stage;
    double busy = 0;
    double seconds = 0;
    long long paints = 0;
    for (auto _ : state) {
        state.PauseTiming();
        stage.start(GroupRun::Mode::Groups, GroupSettings::Style::AllAtOnce);
        runEventLoopFor(0);
        state.ResumeTiming();
        if (!fullHd(state, stage))
            return;
        const long long before = stage.counter.paints;
        const double start = processSeconds();
        QElapsedTimer wall;
        wall.start();
        while (!stage.presentation.revealDone())
            runEventLoopFor(10);
        busy += processSeconds() - start;
        seconds += static_cast<double>(wall.elapsed()) / 1000.0;
        paints += stage.counter.paints - before;
    }
    report(state, busy, seconds, paints);
}

void speakingOrderRunning(benchmark::State& state)
{
    Stage stage;
    stage.start(GroupRun::Mode::SpeakingOrder, GroupSettings::Style::OneByOne);
    if (!fullHd(state, stage))
        return;
    double busy = 0;
    double seconds = 0;
    long long paints = 0;
    for (auto _ : state) {
        const long long before = stage.counter.paints;
        const double start = processSeconds();
        runEventLoopFor(1000);
        busy += processSeconds() - start;
        seconds += 1;
        paints += stage.counter.paints - before;
    }
    report(state, busy, seconds, paints);
}

void pickSpinning(benchmark::State& state)
{
    Stage stage;
    stage.start(GroupRun::Mode::PickOne, GroupSettings::Style::OneByOne);
    if (!fullHd(state, stage))
        return;
    runEventLoopFor(300);
    double busy = 0;
    double seconds = 0;
    long long paints = 0;
    for (auto _ : state) {
        stage.presentation.presenterNext();
        const long long before = stage.counter.paints;
        const double start = processSeconds();
        QElapsedTimer wall;
        wall.start();
        while (stage.presentation.spinning())
            runEventLoopFor(10);
        busy += processSeconds() - start;
        seconds += static_cast<double>(wall.elapsed()) / 1000.0;
        paints += stage.counter.paints - before;
    }
    report(state, busy, seconds, paints);
}

// Argument: the style, 0 "한 명씩", 1 "모둠별로".
BENCHMARK(revealRunning)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK(allAtOnceRunning)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(5);
BENCHMARK(speakingOrderRunning)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(5);
BENCHMARK(pickSpinning)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(5);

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
