// Big student lists as a reader can be handed them: the student list block reader and the
// roster CSV reader on the most bytes they take, every cell as short as it can be, and
// kvfile's dump and build of such files with their peak memory against the file's size.
// Run: build/bench/file_read_bench   (KVFILE=/path/to/kvfile measures another build of the
// tool, so one run gives the figures of two builds side by side).
#include "core/Cp949.h"
#include "core/FileIo.h"
#include "core/StudentCsvReader.h"
#include "core/StudentListBlock.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace kelvora;

std::string blockHead(long long rows, long long columns)
{
    return "207;0;0;0;0;0;0;0;0;0;" + std::to_string(rows) + ";" + std::to_string(columns) + ";";
}

// `cell` (CP949, with its ";") over and over, up to the read limit.
std::string filledWith(const std::string& cell, std::size_t size = MaxFileBytes - 64)
{
    std::string cells;
    cells.reserve(size);
    while (cells.size() + cell.size() <= size)
        cells += cell;
    return cells;
}

struct Shape {
    const char* name;
    long long rows, columns;
    std::string cell;
};

const std::vector<Shape>& shapes()
{
    static const std::vector<Shape> all {
        {"syllables_one_column", 99999999, 1, cp949::fromUtf8Lossy("가") + ";"},
        {"syllables_five_columns", 99999999, 5, cp949::fromUtf8Lossy("가") + ";"},
        {"roster_rows", 99999999, 5, cp949::fromUtf8Lossy("12;30201;김민준;남자;반장;")},
        {"separators_one_column", 99999999, 1, ";"},
    };
    return all;
}

std::string blockOf(const Shape& shape)
{
    return blockHead(shape.rows, shape.columns) + filledWith(shape.cell);
}

void studentListBlockRead(benchmark::State& state)
{
    const Shape& shape = shapes()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(shape.name);
    const std::string bytes = blockOf(shape);
    for (auto _ : state) {
        StudentList list;
        benchmark::DoNotOptimize(StudentListBlock::read(bytes, 207, list));
        benchmark::DoNotOptimize(list.rowCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(studentListBlockRead)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void studentCsvRead(benchmark::State& state)
{
    // A roster of short rows as big as an import takes; rows beyond the list's limit are
    // refused, but every byte is decoded and split.
    const bool cp949 = state.range(0) == 1;
    state.SetLabel(cp949 ? "cp949" : "utf8");
    std::string row = "12,김민준,남,\n";
    if (cp949)
        row = cp949::fromUtf8Lossy(row);
    std::string bytes;
    while (bytes.size() + row.size() <= StudentCsvReader::MaxBytes)
        bytes += row;
    for (auto _ : state)
        benchmark::DoNotOptimize(StudentCsvReader::read(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(studentCsvRead)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

std::string kvfileProgram()
{
    const char* chosen = std::getenv("KVFILE");
    return chosen && *chosen ? chosen : KVFILE_PROGRAM;
}

struct Run {
    int status = -1;
    double seconds = 0;
    // User and system time of the run: the figure that holds on a busy machine.
    double cpuSeconds = 0;
    long long peakBytes = 0;
};

Run runKvfile(const std::vector<std::string>& arguments)
{
    std::vector<std::string> argv {kvfileProgram()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        const int devNull = ::open("/dev/null", O_WRONLY);
        if (devNull < 0 || ::dup2(devNull, 1) < 0 || ::dup2(devNull, 2) < 0)
            ::_exit(120);
        std::vector<char*> pointers;
        for (auto& argument : argv)
            pointers.push_back(argument.data());
        pointers.push_back(nullptr);
        ::execv(argv.front().c_str(), pointers.data());
        ::_exit(121);
    }
    Run run;
    int status = 0;
    rusage usage {};
    if (::wait4(child, &status, 0, &usage) != child)
        return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakBytes = static_cast<long long>(usage.ru_maxrss) * 1024;
    const auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
    run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    return run;
}

std::filesystem::path scratchFolder()
{
    const auto folder = std::filesystem::temp_directory_path() / ("file_read_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

// The tool's own memory before it reads anything, taken off the peaks.
long long kvfileBaseBytes(const std::filesystem::path& folder)
{
    const std::string tiny = (folder / "tiny.kvl").string();
    saveFileAtomically(tiny, blockHead(2, 5) + "No.;번호;이름;성별;비고;1;1;a;남자;;");
    return runKvfile({"dump", tiny}).peakBytes;
}

void report(benchmark::State& state, const Run& run, std::size_t size, long long base)
{
    if (run.status != 0)
        state.SkipWithError("kvfile failed");
    state.SetIterationTime(run.seconds);
    state.counters["cpu_s"] = run.cpuSeconds;
    state.counters["file_MB"] = static_cast<double>(size) / 1e6;
    state.counters["peak_MB"] = static_cast<double>(run.peakBytes) / 1e6;
    state.counters["peak_x_file"] = static_cast<double>(run.peakBytes - base) / static_cast<double>(size);
}

void kvfileDump(benchmark::State& state)
{
    const Shape& shape = shapes()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(shape.name);
    const auto folder = scratchFolder();
    const std::string file = (folder / "big.kvl").string();
    const std::string bytes = blockOf(shape);
    saveFileAtomically(file, bytes);
    const long long base = kvfileBaseBytes(folder);
    for (auto _ : state)
        report(state, runKvfile({"dump", file}), bytes.size(), base);
    std::filesystem::remove_all(folder);
}
BENCHMARK(kvfileDump)->DenseRange(0, 3)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void kvfileBuild(benchmark::State& state)
{
    // The JSON of a big list, built back into a .kvl; the peak is against the JSON's size.
    const bool wide = state.range(0) == 1;
    state.SetLabel(wide ? "five_short_cells_a_row" : "one_short_cell_a_row");
    const auto folder = scratchFolder();
    const std::string row = wide ? R"(["1", "가", "남자", "", "x"],)" : R"(["가"],)";
    std::string json = R"({"kind": "kvl", "students": [)";
    json += filledWith(row, MaxFileBytes - 64);
    json += wide ? R"(["1", "가", "남자", "", "x"]]})" : R"(["가"]]})";
    const std::string file = (folder / "big.json").string();
    saveFileAtomically(file, json);
    const long long base = kvfileBaseBytes(folder);
    for (auto _ : state)
        report(state, runKvfile({"build", file, (folder / "out.kvl").string()}), json.size(), base);
    std::filesystem::remove_all(folder);
}
BENCHMARK(kvfileBuild)->DenseRange(0, 1)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
