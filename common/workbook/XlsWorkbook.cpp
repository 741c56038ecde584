#include "workbook/XlsWorkbook.h"

#include <freexl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>

namespace kelvora {
namespace {

using Problem = StudentRosterReader::Problem;
using StudentRosterReader::Row;

// Excel 97-2003 has at most 256 columns.
constexpr unsigned short MaxXlsColumns = 256;
// The cells all sheets together may claim: FreeXL sets aside room for each of them.
constexpr unsigned long long MaxClaimedCells = 1ull * StudentRosterReader::MaxSheetRows * MaxXlsColumns;

// A number as the teacher typed it: whole numbers without a fraction.
std::string numberText(double number)
{
    char text[32];
    if (std::isfinite(number) && number == std::floor(number) && std::fabs(number) < 1e15)
        std::snprintf(text, sizeof text, "%.0f", number);
    else
        std::snprintf(text, sizeof text, "%.15g", number);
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
        return value.value.text_value ? value.value.text_value : "";
    default:
        return {};
    }
}

std::string procPath(int descriptor)
{
    return "/proc/self/fd/" + std::to_string(descriptor);
}

bool writeAll(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

XlsWorkbook::XlsWorkbook(std::string_view bytes)
{
    memoryFile_ = ::memfd_create("kelvora-roster", MFD_CLOEXEC);
    if (memoryFile_ < 0 || !writeAll(memoryFile_, bytes)) {
        problem_ = Problem::NotWorkbook;
        return;
    }
    const std::string path = procPath(memoryFile_);
    if (!checkSheets(path))
        return;
    if (freexl_open(path.c_str(), &handle_) != FREEXL_OK)
        problem_ = Problem::NotWorkbook;
}

XlsWorkbook::~XlsWorkbook()
{
    if (handle_)
        freexl_close(handle_);
    if (memoryFile_ >= 0)
        ::close(memoryFile_);
}

bool XlsWorkbook::checkSheets(const std::string& path)
{
    const void* info = nullptr;
    const int opened = freexl_open_info(path.c_str(), &info);
    unsigned int value = 0;
    unsigned int sheets = 0;
    if (opened != FREEXL_OK || freexl_get_info(info, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK) {
        problem_ = Problem::NotWorkbook;
    } else if (freexl_get_info(info, FREEXL_BIFF_PASSWORD, &value) == FREEXL_OK && value == FREEXL_BIFF_OBFUSCATED) {
        problem_ = Problem::Encrypted;
    } else if (sheets == 0) {
        problem_ = Problem::NoSheet;
    }
    unsigned long long claimed = 0;
    for (unsigned short sheet = 0; !problem_ && sheet < sheets; ++sheet) {
        const char* name = nullptr;
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_get_worksheet_name(info, sheet, &name) != FREEXL_OK ||
            freexl_select_active_worksheet(info, sheet) != FREEXL_OK ||
            freexl_worksheet_dimensions(info, &rows, &columns) != FREEXL_OK)
            problem_ = Problem::NotWorkbook;
        else if (rows > static_cast<unsigned int>(StudentRosterReader::MaxSheetRows) || columns > MaxXlsColumns ||
                 (claimed += 1ull * rows * columns) > MaxClaimedCells)
            problem_ = Problem::SheetTooLarge;
        else
            sheetNames_.emplace_back(name ? name : "");
    }
    if (info || opened != FREEXL_OK)
        freexl_close(info);
    if (problem_)
        sheetNames_.clear();
    return !problem_;
}

std::optional<std::vector<Row>> XlsWorkbook::readSheet(std::size_t index, Problem& problem)
{
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (problem_ || index >= sheetNames_.size() ||
        freexl_select_active_worksheet(handle_, static_cast<unsigned short>(index)) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle_, &rows, &columns) != FREEXL_OK) {
        problem = problem_.value_or(Problem::NotWorkbook);
        return std::nullopt;
    }
    if (rows > static_cast<unsigned int>(StudentRosterReader::MaxSheetRows) || columns > MaxXlsColumns) {
        problem = Problem::SheetTooLarge;
        return std::nullopt;
    }
    const auto kept = std::min<unsigned short>(columns, StudentRosterReader::MaxColumns);
    std::vector<Row> found;
    for (unsigned int row = 0; row < rows; ++row) {
        Row line {static_cast<int>(row) + 1, {}, false, 0};
        for (unsigned short column = 0; column < kept; ++column) {
            FreeXL_CellValue value;
            std::string text;
            if (freexl_get_cell_value(handle_, row, column, &value) == FREEXL_OK)
                text = cellText(value);
            if (text.empty())
                continue;
            line.fields.resize(column + 1u);
            line.fields[column] = std::move(text);
        }
        if (!line.fields.empty())
            found.push_back(std::move(line));
    }
    return found;
}

} // namespace kelvora
