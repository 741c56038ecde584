/*
 * Tells a roster's format by its first bytes and passes it to the matching reader, so that CSV and
 * both kinds of workbook end in the same Result. Workbooks share one path: open, list the sheets,
 * let the caller choose if there are several, then feed the rows one by one to
 * StudentRosterReader::read. The size limit comes before any workbook is opened. An empty optional
 * stands for a cancelled choice, while failures travel inside the Result.
 */
#include "workbook/StudentRosterFile.h"

#include "core/StudentCsvReader.h"
#include "workbook/XlsWorkbook.h"
#include "workbook/XlsxWorkbook.h"

#include <algorithm>

namespace kelvora {
namespace {

using StudentRosterReader::Format;
using StudentRosterReader::Problem;
using StudentRosterReader::Result;
using StudentRosterReader::Row;

constexpr std::string_view ZipMagic = "PK\x03\x04";
constexpr std::string_view CompoundFileMagic = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
// An .xlsx saved with a password is a compound file holding this stream.
constexpr std::u16string_view EncryptedStream = u"EncryptedPackage";

bool startsWith(std::string_view bytes, std::string_view magic)
{
    // substr stops at the end of the input, so bytes shorter than the magic, even none, compare
    // unequal.
    return bytes.substr(0, magic.size()) == magic;
}

bool holdsEncryptedPackage(std::string_view bytes)
{
    std::string name;
    // Compound files store stream names as UTF-16 with the low byte first, so 'E' is searched for
    // as 45 00.
    for (const char16_t unit : EncryptedStream) {
        name += static_cast<char>(unit & 0xFF);
        name += static_cast<char>(unit >> 8);
    }
    return bytes.find(name) != std::string_view::npos;
}

std::string lowerExtension(std::string_view fileName)
{
    const std::size_t dot = fileName.find_last_of('.');
    // "Class.1.XLSX" gives "xlsx"; a name without a dot, or with nothing after the last one, gives
    // an empty extension.
    std::string extension(dot == std::string_view::npos ? std::string_view() : fileName.substr(dot + 1));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return extension;
}

Result refused(Format format, Problem problem)
{
    Result result;
    result.format = format;
    result.refuse(0, problem);
    return result;
}

template <typename Workbook>
std::optional<Result> readWorkbook(std::string_view bytes, Format format,
                                   const StudentRosterFile::SheetChoice& chooseSheet)
{
    Workbook workbook(bytes);
    if (workbook.problem())
        return refused(format, *workbook.problem());
    const std::vector<std::string> names = workbook.sheetNames();
    std::size_t index = 0;
    if (names.size() > 1) {
        const auto chosen = chooseSheet(names);
        if (!chosen)
            return std::nullopt;
        // A choice past the end falls back to the last sheet: 5 of 3 sheets becomes index 2.
        index = std::min(*chosen, names.size() - 1);
    }
    Problem problem = Problem::NotWorkbook;
    auto rows = workbook.readSheet(index, problem);
    if (!rows)
        return refused(format, problem);
    Result result;
    result.format = format;
    result.sheet = names[index];
    result.sheetCount = static_cast<int>(names.size());
    std::size_t next = 0;
    StudentRosterReader::read(
        [&rows, &next]() -> std::optional<Row> {
            if (next == rows->size())
                return std::nullopt;
            // Each row is moved out once, so rows cannot be used again after this read.
            return std::move((*rows)[next++]);
        },
        result);
    return result;
}

} // namespace

std::optional<Result> StudentRosterFile::read(std::string_view bytes, std::string_view fileName,
                                              const SheetChoice& chooseSheet)
{
    const std::string extension = lowerExtension(fileName);
    const bool workbookName = extension == "xlsx" || extension == "xls" || extension == "xlsm";
    const Format named = extension == "xls" ? Format::Xls : Format::Xlsx;
    if ((workbookName || startsWith(bytes, ZipMagic) || startsWith(bytes, CompoundFileMagic)) &&
        bytes.size() > MaxBytes)
        return refused(named, Problem::WorkbookTooLarge);
    if (startsWith(bytes, ZipMagic))
        return readWorkbook<XlsxWorkbook>(bytes, Format::Xlsx, chooseSheet);
    if (startsWith(bytes, CompoundFileMagic)) {
        // Must come before the .xls reader, because an encrypted .xlsx starts with the same magic.
        if (holdsEncryptedPackage(bytes))
            return refused(Format::Xlsx, Problem::Encrypted);
        return readWorkbook<XlsWorkbook>(bytes, Format::Xls, chooseSheet);
    }
    if (workbookName)
        return refused(named, Problem::NotWorkbook);
    return StudentCsvReader::read(bytes);
}

} // namespace kelvora
