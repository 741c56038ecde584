// Printing, page by page, into a PDF as a printer's driver receives it (high resolution):
// the result viewer's five items, one landscape page each, against the duty editor's
// report of 60 duties. `per_page_ms` is the processor time of one printed page.
// Run: build/bench/print_bench  (offscreen)
#include "ballot_results/PrintPanel.h"
#include "ballot_results/ResultViewerWindow.h"
#include "dutydraw_edit/DutyReportPrinter.h"
#include "dutydraw_edit/engine/DutyReportLayout.h"

#include "core/DateSource.h"
#include "core/VoteResultFile.h"
#include "ui/ScriptedDialogs.h"

#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <ctime>
#include <string>

namespace {

using namespace kelvora;

// Fills the result to the limits of VoteList, MaxItems questions with MaxAnswers answers each, so
// the printed pages carry as much as the list can hold.
VoteResult fiveItems()
{
    VoteResult made;
    made.date = "2024-03-11";
    made.votes.count = VoteList::MaxItems;
    for (int i = 0; i < VoteList::MaxItems; ++i) {
        auto& item = made.votes.items[static_cast<std::size_t>(i)];
        item.question = "2학기 반장 선거 " + std::to_string(i + 1);
        item.answerCount = VoteList::MaxAnswers;
        for (int j = 0; j < VoteList::MaxAnswers; ++j) {
            item.answers[static_cast<std::size_t>(j)] = "후보 " + std::to_string(j + 1);
            // Gives each answer a fixed tally from 0 to 10, so every run prints the same figures.
            // Item 1, answer 2 gets (1 + 6) % 11 = 7.
            made.tallies.at(i, j) = (i + 3 * j) % 11;
        }
    }
    return made;
}

// Row 0 holds the column headings, so 60 duties need 61 rows and duty n stands in row n.
DutyList sixtyDuties()
{
    DutyList duties(61, DutyList::Columns);
    const auto header = DutyList::header();
    for (int column = 0; column < DutyList::Columns; ++column)
        duties.setCell(0, column, header[static_cast<std::size_t>(column)]);
    for (int row = 1; row <= 60; ++row) {
        duties.setCell(row, DutyList::Duty, "칠판 정리 " + std::to_string(row));
        duties.setCell(row, DutyList::Student, "학생" + std::to_string(row));
        duties.setCell(row, DutyList::StudentNo, std::to_string(row));
    }
    return duties;
}

// Counts the processor time of all threads in the process, not wall time, so waiting for the disk
// adds nothing. Callers use the difference between two readings.
double processSeconds()
{
    timespec now {};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Call it after the timing loop, when `iterations()` is final. `seconds` is the sum over all
// passes: 3 s in 10 passes of 5 pages gives 1000 * 3 / 10 / 5 = 60 ms a page.
void reportPerPage(benchmark::State& state, double seconds, int pages)
{
    state.counters["pages"] = pages;
    state.counters["per_page_ms"] = 1e3 * seconds / static_cast<double>(state.iterations()) / pages;
}

void pdfPrinter(QPrinter& printer, const QString& path)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
}

void resultViewerFiveItems(benchmark::State& state)
{
    // Declared first and so destroyed last: the directory with the result file and the PDF
    // outlives the window that uses them.
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("five.kvr"));
    if (!VoteResultFile::save(QFile::encodeName(file).toStdString(), fiveItems(), {2024, 3, 11}))
        state.SkipWithError("cannot write the result file");
    ScriptedDialogs dialogs;
    FixedDateSource dates {CivilDate {2026, 12, 15}};
    ResultViewerWindow window(dialogs, dates);
    window.show();
    // The path has to be queued before `openFile` runs, because no user is there to answer a file
    // dialog.
    dialogs.queuePath(file);
    window.openFile();
    window.openPrintPanel();
    for (int i = 0; i < VoteList::MaxItems; ++i)
        window.printPanel()->setChecked(i, true);
    double seconds = 0;
    for (auto _ : state) {
        // Each pass gets a new printer, set up before the first clock reading, so its construction
        // stays out of `per_page_ms`.
        QPrinter printer(QPrinter::HighResolution);
        pdfPrinter(printer, folder.filePath(QStringLiteral("five.pdf")));
        const double start = processSeconds();
        if (!window.printTo(printer))
            state.SkipWithError("nothing printed");
        seconds += processSeconds() - start;
        // Opens the panel again for the next pass. This comes after the second reading, so it
        // counts in the benchmark's own time but not in `per_page_ms`.
        window.openPrintPanel();
    }
    reportPerPage(state, seconds, VoteList::MaxItems);
}

void dutyReportSixtyDuties(benchmark::State& state)
{
    QTemporaryDir folder;
    const DutyList duties = sixtyDuties();
    const std::string title = "당번정하기 결과";
    double seconds = 0;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        pdfPrinter(printer, folder.filePath(QStringLiteral("report.pdf")));
        const double start = processSeconds();
        if (!DutyReportPrinter::print(printer, title, duties))
            state.SkipWithError("nothing printed");
        seconds += processSeconds() - start;
    }
    // The page count comes from the layout itself, computed once more outside the timed passes, so
    // the divisor follows any change in how duties are split into pages.
    reportPerPage(state, seconds, static_cast<int>(DutyReportLayout::layOut(title, duties).size()));
}

BENCHMARK(resultViewerFiveItems)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(dutyReportSixtyDuties)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace

int main(int argc, char** argv)
{
    // Must be set before the QApplication is constructed, since Qt picks its platform plugin
    // there.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
