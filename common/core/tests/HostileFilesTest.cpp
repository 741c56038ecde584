#include "core/DutyDrawFile.h"
#include "core/FileIo.h"
#include "core/GroupDrawFile.h"
#include "core/SeatChangeFile.h"
#include "core/StudentListBlock.h"
#include "core/VoteFile.h"

#include "core/tests/TestFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kelvora;
using kelvora::test::repeat;

namespace {

constexpr std::size_t MiB = 1024 * 1024;

std::size_t addressSpaceInUse()
{
    std::size_t pages = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%zu", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// Runs `work` in a child process whose address space may grow by at most `budget` bytes
// beyond what it holds when it starts. True when the work ended normally within it: an
// allocation past the limit throws or aborts the child.
bool endsWithin(std::size_t budget, const std::function<void()>& work)
{
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const rlim_t limit = addressSpaceInUse() + budget;
        const rlimit capped {limit, limit};
        if (::setrlimit(RLIMIT_AS, &capped) != 0)
            ::_exit(4);
        try {
            work();
        } catch (...) {
            ::_exit(3);
        }
        ::_exit(0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// CPU time of this process: what a read costs, whatever else the machine is doing.
std::chrono::duration<double> cpuTime()
{
    timespec now {};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// The least processor time of `runs` calls of `work`: the least is the one others disturbed least.
std::chrono::duration<double> cpuTimeOf(const std::function<void()>& work, int runs = 1)
{
    std::chrono::duration<double> least = std::chrono::hours(1);
    for (int run = 0; run < runs; ++run) {
        const auto start = cpuTime();
        work();
        least = std::min(least, cpuTime() - start);
    }
    return least;
}

// A read of four times the input may take about four times as long; eight leaves room for
// a busy machine and still fails a read whose cost grows with the square of its input.
constexpr double QuadrupleInputCostLimit = 8.0;

std::string blockHead(long long rows, long long columns)
{
    return "207;0;0;0;0;0;0;0;0;0;" + std::to_string(rows) + ";" + std::to_string(columns) + ";";
}

// A section file of about 28 KB with two "@studentlist@" sections, the first announcing
// 99,999 rows and the second 99,999 columns, each line as long as a reader takes.
std::string twoShapeSectionFile(const std::string& version)
{
    const int filler = 13900;
    return "@version@\r\n" + version + "\r\n@studentlist@\r\n" + blockHead(99999, 1) + repeat(";", filler) +
        "\r\n@studentlist@\r\n" + blockHead(1, 99999) + repeat(";", filler) + "\r\n@end@";
}

// The same shapes in the other order.
std::string twoShapeSectionFileReversed(const std::string& version)
{
    const int filler = 13900;
    return "@version@\r\n" + version + "\r\n@studentlist@\r\n" + blockHead(1, 99999) + repeat(";", filler) +
        "\r\n@studentlist@\r\n" + blockHead(99999, 1) + repeat(";", filler) + "\r\n@end@";
}

struct SectionReader {
    const char* name;
    const char* version;
    std::function<void(const std::string&)> read;
};

std::vector<SectionReader> sectionReaders()
{
    return {
        {"vote editor", "207",
         [](const std::string& bytes) {
             VoteDocument document;
             VoteFile::read(bytes, document, VoteFile::Reader::Editor);
         }},
        {"vote runner", "207",
         [](const std::string& bytes) {
             VoteDocument document;
             VoteFile::read(bytes, document, VoteFile::Reader::Runner);
         }},
        {"duty draw editor", "207",
         [](const std::string& bytes) {
             DutyDrawDocument document;
             DutyDrawFile::read(bytes, document, DutyDrawFile::Reader::Editor);
         }},
        {"duty draw runner", "207",
         [](const std::string& bytes) {
             DutyDrawDocument document;
             DutyDrawFile::read(bytes, document, DutyDrawFile::Reader::Runner);
         }},
        {"group editor", "207",
         [](const std::string& bytes) {
             GroupDrawDocument document;
             GroupDrawFile::read(bytes, document, GroupDrawFile::Reader::Editor);
         }},
        {"group runner", "207",
         [](const std::string& bytes) {
             GroupDrawDocument document;
             GroupDrawFile::read(bytes, document, GroupDrawFile::Reader::Runner);
         }},
        {"seat change editor", "208",
         [](const std::string& bytes) {
             SeatChangeDocument document;
             SeatChangeFile::read(bytes, document, SeatChangeFile::Reader::Editor);
         }},
        {"seat change runner", "208",
         [](const std::string& bytes) {
             SeatChangeDocument document;
             SeatChangeFile::read(bytes, document, SeatChangeFile::Reader::Runner);
         }},
    };
}

// A class of 40 as the editor holds it before a .kvl replaces it.
StudentList classOf40()
{
    StudentList list = StudentList::newDocument();
    for (int row = 2; row <= 40; ++row)
        list.appendRow();
    list.renumber();
    return list;
}

} // namespace

TEST(HostileFiles, TwoStudentListShapesStayWithinASmallBudget)
{
    for (const SectionReader& reader : sectionReaders()) {
        for (const std::string& bytes :
             {twoShapeSectionFile(reader.version), twoShapeSectionFileReversed(reader.version)}) {
            ASSERT_LT(bytes.size(), 29000u);
            EXPECT_TRUE(endsWithin(64 * MiB, [&] { reader.read(bytes); })) << reader.name;
        }
    }
}

TEST(HostileFiles, TwoStudentListShapesKeepTheLastShapeCutToItsBytes)
{
    VoteDocument document;
    VoteFile::read(twoShapeSectionFile("207"), document, VoteFile::Reader::Editor);
    EXPECT_EQ(document.students.rowCount(), 1);
    EXPECT_LE(document.students.columnCount(), 13999 + static_cast<int>(StudentListBlock::CellSlack));
}

TEST(HostileFiles, StudentListFileAnnouncingHundredMillionColumns)
{
    // About 6 MB announcing 99,999,999 columns, loaded over a class of 40.
    const std::string bytes = blockHead(2, 99999999) + repeat(";", 6 * 1000 * 1000);
    const bool ended = endsWithin(bytes.size() * 18 + 32 * MiB, [&] {
        StudentList list = classOf40();
        StudentListBlock::read(bytes, 207, list);
        if (list.rowCount() * static_cast<long long>(list.columnCount()) > static_cast<long long>(bytes.size()) + 4096)
            ::_exit(5);
    });
    EXPECT_TRUE(ended);
}

TEST(HostileFiles, StudentListFileOfManyRowsReadsInLinearTime)
{
    // 1,600,000 well-formed rows, about 34 MB, and a quarter of them: large enough that both
    // reads take their cell store from the same kind of memory, fresh pages for the text.
    const auto file = [](int students) {
        std::string bytes = test::cp(blockHead(students + 1, 5) + "No.;번호;이름;성별;비고;");
        const std::string boy = test::cp("김민준;남자;"), girl = test::cp("이서연;여자;");
        const std::string note = test::cp("비고") + ";";
        for (int row = 1; row <= students; ++row)
            bytes += std::to_string(row) + ";" + std::to_string(row % 1000) + ";" + (row % 2 ? boy : girl) + note;
        return bytes;
    };
    const int students = 1600000;
    const std::string quarter = file(students / 4);
    const std::string bytes = file(students);
    ASSERT_GT(bytes.size(), 32 * MiB);

    StudentList list = classOf40();
    const auto quarterTime = cpuTimeOf(
        [&] {
            StudentList read = classOf40();
            StudentListBlock::read(quarter, 207, read);
        },
        2);
    // Both the least of two runs, so a moment of a busy machine does not count for one side only.
    const auto wholeTime = cpuTimeOf(
        [&] {
            list = classOf40();
            StudentListBlock::read(bytes, 207, list);
        },
        2);
    EXPECT_LT(wholeTime, quarterTime * QuadrupleInputCostLimit);
    ASSERT_EQ(list.studentCount(), students);
    EXPECT_EQ(list.cell(students, StudentList::Name), "이서연");
    EXPECT_EQ(list.cell(students, StudentList::Note), "비고");
    EXPECT_EQ(list.cell(1, StudentList::Gender), "남자");
}

TEST(HostileFiles, ReadLimitOfShortCellsEndsQuicklyWhateverTheShape)
{
    // The most bytes a reader is handed, every cell as short as it can be: empty, or one
    // Hangul syllable. Memory follows the cells that hold text, not the announced shape,
    // and the time follows the bytes: a quarter of the cells takes about a quarter of it.
    const std::string syllable = test::cp("가") + ";";
    std::string syllables;
    syllables.reserve(MaxFileBytes);
    while (syllables.size() + syllable.size() <= MaxFileBytes - 64)
        syllables += syllable;
    const std::string separators(MaxFileBytes - 64, ';');
    struct Case {
        const char* name;
        long long rows, columns;
        const std::string& cells;
        std::size_t cellBytes;
    };
    const Case cases[] = {{"separators, one column", 99999999, 1, separators, 1},
                          {"separators, one row", 1, 99999999, separators, 1},
                          {"syllables, one column", 99999999, 1, syllables, syllable.size()},
                          {"syllables, square", 9999, 9999, syllables, syllable.size()}};
    for (const Case& c : cases) {
        const std::string bytes = blockHead(c.rows, c.columns) + c.cells;
        const std::size_t quarterCells = c.cells.size() / 4 / c.cellBytes * c.cellBytes;
        const std::string quarter = blockHead(c.rows, c.columns) + c.cells.substr(0, quarterCells);
        EXPECT_TRUE(endsWithin(bytes.size() * 18 + 64 * MiB, [&] {
            const auto read = [](const std::string& block) {
                StudentList list = classOf40();
                StudentListBlock::read(block, 207, list);
            };
            const auto quarterTime = cpuTimeOf([&] { read(quarter); }, 2);
            const auto wholeTime = cpuTimeOf([&] { read(bytes); }, 2);
            // Cells that hold no text cost so little that the cache and the allocator, not
            // the reader, set the ratio; a read that stays this cheap on the most bytes a
            // reader is ever handed has no growth to catch.
            const bool cheap = wholeTime < std::chrono::milliseconds(500);
            if (!cheap && wholeTime > quarterTime * QuadrupleInputCostLimit)
                ::_exit(6);
        })) << c.name;
    }
}
