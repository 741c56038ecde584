#include "core/StudentCsvReader.h"

#include "core/Cp949.h"
#include "core/CsvRecordReader.h"
#include "core/Utf8Check.h"

#include <array>
#include <optional>
#include <tuple>
#include <utility>

namespace kelvora {
namespace {

constexpr std::string_view Bom = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LeBom = "\xFF\xFE";
constexpr std::string_view Utf16BeBom = "\xFE\xFF";
constexpr std::array<char, 3> Separators {',', ';', '\t'};
// A cell CP949 can hold in MaxCellBytes takes at most half as many bytes again in UTF-8;
// a field cut beyond this is too long whatever it holds.
constexpr std::size_t KeepBytes = StudentRosterReader::MaxCellBytes * 3 / 2;

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// UTF-16 without its BOM as UTF-8. A lone surrogate or a last odd byte becomes U+FFFD,
// which CP949 cannot hold, so its row is refused rather than changed.
std::string utf16ToUtf8(std::string_view bytes, bool bigEndian)
{
    constexpr char32_t Replacement = 0xFFFD;
    const auto unitAt = [&bytes, bigEndian](std::size_t at) {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        return static_cast<char32_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    };
    const auto isHigh = [](char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; };
    const auto isLow = [](char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; };
    std::string out;
    out.reserve(bytes.size() * 3 / 2);
    std::size_t at = 0;
    for (; at + 1 < bytes.size(); at += 2) {
        const char32_t unit = unitAt(at);
        if (isHigh(unit) && at + 3 < bytes.size() && isLow(unitAt(at + 2))) {
            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (unitAt(at + 2) - 0xDC00));
            at += 2;
        } else {
            appendUtf8(out, isHigh(unit) || isLow(unit) ? Replacement : unit);
        }
    }
    if (at < bytes.size())
        appendUtf8(out, Replacement);
    return out;
}

// The file's text as UTF-8 and the encoding it was read in.
std::pair<std::string, StudentRosterReader::Encoding> decodedText(std::string_view bytes)
{
    using Encoding = StudentRosterReader::Encoding;
    if (bytes.substr(0, Utf16LeBom.size()) == Utf16LeBom)
        return {utf16ToUtf8(bytes.substr(Utf16LeBom.size()), false), Encoding::Utf16Le};
    if (bytes.substr(0, Utf16BeBom.size()) == Utf16BeBom)
        return {utf16ToUtf8(bytes.substr(Utf16BeBom.size()), true), Encoding::Utf16Be};
    // Some tools put the UTF-8 BOM before CP949 text: the BOM alone does not make UTF-8.
    if (bytes.substr(0, Bom.size()) == Bom)
        bytes.remove_prefix(Bom.size());
    if (utf8::isValid(bytes))
        return {std::string(bytes), Encoding::Utf8};
    // The decoder looks each pair up once: a whole roster decodes at memory speed.
    return {cp949::Decoder().toUtf8(bytes), Encoding::Cp949};
}

bool hasHeaderWithin(std::string_view text, char separator, std::size_t fieldKeep)
{
    CsvRecordReader records(text, separator, fieldKeep);
    for (std::size_t read = 0; read < StudentRosterReader::HeaderSearchRows; ++read) {
        const auto record = records.next();
        if (!record)
            return false;
        if (!record->brokenQuote && StudentRosterReader::isHeader(record->fields))
            return true;
    }
    return false;
}

// The separator the first line uses most, unless only another one shows a header.
char separatorOf(std::string_view text, std::size_t fieldKeep)
{
    const char detected = CsvRecordReader::detectSeparator(text);
    if (hasHeaderWithin(text, detected, fieldKeep))
        return detected;
    for (const char candidate : Separators)
        if (candidate != detected && hasHeaderWithin(text, candidate, fieldKeep))
            return candidate;
    return detected;
}

} // namespace

StudentRosterReader::Result StudentCsvReader::read(std::string_view bytes)
{
    StudentRosterReader::Result result;
    if (bytes.size() > MaxBytes) {
        result.refuse(0, StudentRosterReader::Problem::FileTooLarge);
        return result;
    }
    std::string text;
    std::tie(text, result.encoding) = decodedText(bytes);
    result.separator = separatorOf(text, KeepBytes);
    CsvRecordReader records(text, result.separator, KeepBytes);
    StudentRosterReader::read(
        [&records]() -> std::optional<StudentRosterReader::Row> {
            auto record = records.next();
            if (!record)
                return std::nullopt;
            return StudentRosterReader::Row {record->line, std::move(record->fields), record->brokenQuote, 0};
        },
        result);
    return result;
}

} // namespace kelvora
