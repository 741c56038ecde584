/*
 * Reads an .xls workbook in a forked child and rebuilds its rows in the parent from a message sent
 * over a pipe. The message starts with UINT32_MAX and the sheet count on success, or with a single
 * Problem number on failure; each sheet follows as name, cell count and cells of row, column and
 * text. The child checks the sheets' sizes, loads the cells and writes; the parent reads until end
 * of file or the deadline, ends the child, then checks every number before using it. The writing
 * order in readInChild and the reading order in the constructor must change together.
 */
#include "workbook/XlsWorkbook.h"

#include <fcntl.h>
#include <freexl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/common_interface_defs.h>
#endif
#endif

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace kelvora {
namespace {

using Problem = StudentRosterReader::Problem;
using StudentRosterReader::Row;

// Excel 97-2003 has at most 256 columns.
constexpr unsigned short MaxXlsColumns = 256;
// The cells all sheets together may claim: FreeXL sets aside room for each of them.
constexpr unsigned long long MaxClaimedCells = 1ull * StudentRosterReader::MaxSheetRows * MaxXlsColumns;
// A roster cell longer than this is refused anyway; keeping one byte more tells so.
constexpr std::size_t CellKeepBytes = StudentRosterReader::MaxCellBytes * 3 / 2 + 1;
// What the child sends: its text and, per cell, row and sheet, a few numbers besides.
constexpr std::size_t MaxMessageBytes = XlsWorkbook::MaxTextBytes + 16 * MaxClaimedCells + 1024;

// A number as the teacher typed it: whole numbers without a fraction.
std::string numberText(double number)
{
    char text[32];
    // Below 1e15 a double holds every whole number exactly, so 20240101.0 becomes "20240101".
    // Other values get 15 significant digits, which hides binary rounding: 0.1 + 0.2 gives "0.3".
    if (std::isfinite(number) && number == std::floor(number) && std::fabs(number) < 1e15)
        std::snprintf(text, sizeof text, "%.0f", number);
    else
        std::snprintf(text, sizeof text, "%.15g", number);
    // A negative zero would otherwise be printed with its sign.
    return text == std::string_view("-0") ? "0" : text;
}

std::string cellText(const FreeXL_CellValue& value)
{
    switch (value.type) {
    case FREEXL_CELL_INT:
        return std::to_string(value.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return numberText(value.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        // The text belongs to FreeXL, so it is copied here, before the handle is closed. FreeXL
        // delivers dates and times as text too.
        return value.value.text_value ? value.value.text_value : "";
    default:
        return {};
    }
}

// The message between the child and the parent: numbers as four bytes, texts with their length.
class Message {
public:
    // Bytes go out in the machine's own order, which suffices because both ends are the same
    // program on the same machine.
    void number(std::uint32_t value) { bytes_.append(reinterpret_cast<const char*>(&value), sizeof value); }
    void text(std::string_view value)
    {
        number(static_cast<std::uint32_t>(value.size()));
        bytes_.append(value);
    }
    void append(const Message& other) { bytes_ += other.bytes_; }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// Takes a Message apart from the front. It only views the bytes, so the received string must
// outlive it. Both methods return false when too little is left, and the caller has to stop there,
// since the position no longer matches the layout.
class MessageReader {
public:
    explicit MessageReader(std::string_view bytes) : bytes_(bytes) { }

    bool number(std::uint32_t& value)
    {
        if (bytes_.size() < sizeof value)
            return false;
        std::memcpy(&value, bytes_.data(), sizeof value);
        bytes_.remove_prefix(sizeof value);
        return true;
    }
    bool text(std::string& value)
    {
        std::uint32_t size = 0;
        // The announced length is compared with what is left before anything is copied, so a wrong
        // length cannot cause a huge allocation.
        if (!number(size) || bytes_.size() < size)
            return false;
        value.assign(bytes_.substr(0, size));
        bytes_.remove_prefix(size);
        return true;
    }

private:
    std::string_view bytes_;
};

// The sheets' names and sizes from FreeXL's information-only pass; nullopt when fit to load.
std::optional<Problem> checkSheets(const std::string& path, std::vector<std::string>& names)
{
    const void* info = nullptr;
    const int opened = freexl_open_info(path.c_str(), &info);
    unsigned int value = 0;
    unsigned int sheets = 0;
    std::optional<Problem> problem;
    if (opened != FREEXL_OK || freexl_get_info(info, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK)
        problem = Problem::NotWorkbook;
    else if (freexl_get_info(info, FREEXL_BIFF_PASSWORD, &value) == FREEXL_OK && value == FREEXL_BIFF_OBFUSCATED)
        problem = Problem::Encrypted;
    else if (sheets == 0)
        problem = Problem::NoSheet;
    unsigned long long claimed = 0;
    // Stops at the first problem. Otherwise names gets exactly one entry per sheet, even for a
    // nameless one, so that an index into names is also FreeXL's sheet number.
    for (unsigned short sheet = 0; !problem && sheet < sheets; ++sheet) {
        const char* name = nullptr;
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_get_worksheet_name(info, sheet, &name) != FREEXL_OK ||
            freexl_select_active_worksheet(info, sheet) != FREEXL_OK ||
            freexl_worksheet_dimensions(info, &rows, &columns) != FREEXL_OK)
            problem = Problem::NotWorkbook;
        else if (rows > static_cast<unsigned int>(StudentRosterReader::MaxSheetRows) || columns > MaxXlsColumns ||
                 (claimed += 1ull * rows * columns) > MaxClaimedCells)
            problem = Problem::SheetTooLarge;
        else
            names.emplace_back(name ? std::string(name).substr(0, CellKeepBytes) : "");
    }
    freexl_close(info);
    return problem;
}

// A child that dies is a refused file, not a finding: in a sanitizer build (the fuzz
// targets) it must not leave a crash report of the parent's input behind.
void forgetDeathReports()
{
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    __sanitizer_set_death_callback(nullptr);
#endif
#endif
    // A forked child inherits the parent's signal handlers; the defaults let it simply die, which
    // the parent sees in its exit status.
    for (const int signal : {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL})
        std::signal(signal, SIG_DFL);
}

// The child's work: the whole workbook as a message, or the problem that stopped it.
Message readInChild(std::string_view bytes)
{
    Message failed;
    const int memoryFile = ::memfd_create("kelvora-roster", MFD_CLOEXEC);
    std::string_view left = bytes;
    // write may take only part of the bytes, so it is repeated with the rest until nothing is
    // left.
    while (memoryFile >= 0 && !left.empty()) {
        const ssize_t written = ::write(memoryFile, left.data(), left.size());
        if (written <= 0)
            break;
        left.remove_prefix(static_cast<std::size_t>(written));
    }
    if (memoryFile < 0 || !left.empty()) {
        failed.number(static_cast<std::uint32_t>(Problem::NotWorkbook));
        return failed;
    }
    // Opening the descriptor through /proc starts again at offset 0, so no rewind is needed after
    // writing. The memory file must stay open until FreeXL is done with the path.
    const std::string path = "/proc/self/fd/" + std::to_string(memoryFile);
    std::vector<std::string> names;
    const void* handle = nullptr;
    std::optional<Problem> problem = checkSheets(path, names);
    if (!problem && freexl_open(path.c_str(), &handle) != FREEXL_OK)
        problem = Problem::NotWorkbook;
    Message message;
    // UINT32_MAX marks success, as no Problem the parent accepts has that number.
    message.number(UINT32_MAX);
    message.number(static_cast<std::uint32_t>(names.size()));
    std::size_t textBytes = 0;
    for (std::size_t sheet = 0; !problem && sheet < names.size(); ++sheet) {
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_select_active_worksheet(handle, static_cast<unsigned short>(sheet)) != FREEXL_OK ||
            freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK) {
            problem = Problem::NotWorkbook;
            break;
        }
        message.text(names[sheet]);
        // Columns beyond MaxColumns are left out without refusing the sheet.
        const auto kept = std::min<unsigned short>(columns, StudentRosterReader::MaxColumns);
        // The cells are gathered apart because their count has to precede them and is known only
        // after the last one.
        Message cells;
        std::uint32_t cellCount = 0;
        for (unsigned int row = 0; row < rows && !problem; ++row) {
            for (unsigned short column = 0; column < kept; ++column) {
                FreeXL_CellValue value;
                if (freexl_get_cell_value(handle, row, column, &value) != FREEXL_OK)
                    continue;
                std::string text = cellText(value);
                if (text.empty())
                    continue;
                // Cut before counting, so one overlong cell adds at most CellKeepBytes to the
                // total.
                text.resize(std::min(text.size(), CellKeepBytes));
                textBytes += text.size();
                if (textBytes > XlsWorkbook::MaxTextBytes) {
                    problem = Problem::SheetTooLarge;
                    // Leaves only the column loop; the row and sheet loops end because problem is
                    // now set.
                    break;
                }
                // FreeXL counts rows from 0, rosters count lines from 1. Columns stay counted from
                // 0.
                cells.number(row + 1);
                cells.number(column);
                cells.text(text);
                ++cellCount;
            }
        }
        message.number(cellCount);
        message.append(cells);
    }
    if (handle)
        freexl_close(handle);
    ::close(memoryFile);
    // Whatever was gathered before the problem is dropped, so a refusal is always a single number.
    if (problem) {
        Message refused;
        refused.number(static_cast<std::uint32_t>(*problem));
        return refused;
    }
    return message;
}

} // namespace

XlsWorkbook::XlsWorkbook(std::string_view bytes)
{
    // Every early return below leaves this refusal in place; it is lifted only after the whole
    // message has been read and checked.
    problem_ = Problem::NotWorkbook;
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        forgetDeathReports();
        const Message message = readInChild(bytes);
        std::string_view left = message.bytes();
        // A pipe holds little, so these writes block until the parent reads. The child then leaves
        // through _exit, which skips the exit handlers and stream buffers it inherited from the
        // parent.
        while (!left.empty()) {
            const ssize_t written = ::write(pipeEnds[1], left.data(), left.size());
            if (written <= 0)
                break;
            left.remove_prefix(static_cast<std::size_t>(written));
        }
        ::_exit(left.empty() ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    // The parent has closed its own write end by now; were it still open, read would never report
    // end of file.
    if (child < 0) {
        ::close(pipeEnds[0]);
        return;
    }
    std::string received;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(MaxSeconds);
    bool complete = false;
    while (received.size() <= MaxMessageBytes) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                                std::chrono::steady_clock::now());
        // Waits only for what is left of the time: after 7.5 of 8 seconds, poll gets 500 ms. A
        // child that trickles bytes thus gains no extra time.
        pollfd ready {pipeEnds[0], POLLIN, 0};
        if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0)
            break;
        char chunk[65536];
        const ssize_t read = ::read(pipeEnds[0], chunk, sizeof chunk);
        if (read <= 0) {
            // Only end of file counts as complete. A timeout, a read error or too long a message
            // leaves this false.
            complete = read == 0;
            break;
        }
        received.append(chunk, static_cast<std::size_t>(read));
    }
    ::close(pipeEnds[0]);
    ::kill(child, SIGKILL);
    // The child has just been sent SIGKILL, so waiting cannot hang on one that is stuck, and
    // collecting its status leaves no zombie.
    int status = 0;
    ::waitpid(child, &status, 0);
    // End of file alone proves nothing, since a crash closes the pipe as well; the child must also
    // have exited with 0.
    if (!complete || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return;

    MessageReader reader(received);
    std::uint32_t head = 0;
    std::uint32_t sheets = 0;
    if (!reader.number(head))
        return;
    if (head != UINT32_MAX) {
        // A number beyond NoSheet is not cast to a Problem, and NotWorkbook stays.
        if (head <= static_cast<std::uint32_t>(Problem::NoSheet))
            problem_ = static_cast<Problem>(head);
        return;
    }
    if (!reader.number(sheets) || sheets == 0 || sheets > MaxClaimedCells)
        return;
    for (std::uint32_t sheet = 0; sheet < sheets; ++sheet) {
        std::string name;
        std::uint32_t cells = 0;
        if (!reader.text(name) || !reader.number(cells))
            return;
        std::vector<Row> rows;
        for (std::uint32_t cell = 0; cell < cells; ++cell) {
            std::uint32_t row = 0;
            std::uint32_t column = 0;
            std::string text;
            // The column is bounded before it sizes a row's fields, and rows may not go backwards,
            // which lets cells of one row be joined by looking at the last row alone.
            if (!reader.number(row) || !reader.number(column) || !reader.text(text) ||
                column >= StudentRosterReader::MaxColumns || row == 0 ||
                row > static_cast<std::uint32_t>(StudentRosterReader::MaxSheetRows) ||
                (!rows.empty() && row < static_cast<std::uint32_t>(rows.back().line)))
                return;
            if (rows.empty() || rows.back().line != static_cast<int>(row))
                rows.push_back({static_cast<int>(row), {}, false, 0});
            std::vector<std::string>& fields = rows.back().fields;
            // Skipped columns become empty fields: a row with text only in column C gets three
            // fields, the first two empty.
            if (fields.size() <= column)
                fields.resize(column + 1u);
            fields[column] = std::move(text);
        }
        sheetNames_.push_back(std::move(name));
        sheets_.push_back(std::move(rows));
    }
    problem_.reset();
}

std::optional<std::vector<Row>> XlsWorkbook::readSheet(std::size_t index, Problem& problem)
{
    if (problem_ || index >= sheets_.size()) {
        problem = problem_.value_or(Problem::NoSheet);
        return std::nullopt;
    }
    // Returns a copy, so the same sheet can be read again.
    return sheets_[index];
}

} // namespace kelvora
