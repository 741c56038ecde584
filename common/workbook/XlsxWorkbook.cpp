/*
 * Reads an .xlsx workbook as a zip archive of XML parts. The constructor opens the archive and
 * follows the relationships from the root to the workbook part, to learn the visible sheets and
 * where the shared strings lie. Cells are parsed only in readSheet, which loads the shared strings
 * once, unpacks the chosen sheet and lets SheetReader collect its rows. Every part goes through
 * part(), which holds the limits on unpacked size. A problem found while opening stays in problem_
 * and stops all later reading.
 */
#include "workbook/XlsxWorkbook.h"

#include <QByteArray>
#include <QXmlStreamReader>

#include <zip.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>

namespace kelvora {
namespace {

using Problem = StudentRosterReader::Problem;
using StudentRosterReader::Row;

constexpr std::size_t ReadChunk = 64u * 1024u;
// A roster cell longer than this is refused anyway; keeping one byte more tells so.
constexpr std::size_t CellKeepBytes = StudentRosterReader::MaxCellBytes * 3 / 2 + 1;

// The reader works on the caller's bytes without copying them, so text must stay alive and
// unchanged for as long as the reader is used. Never pass a temporary.
QXmlStreamReader xmlOf(const std::string& text)
{
    return QXmlStreamReader(QByteArray::fromRawData(text.data(), static_cast<qsizetype>(text.size())));
}

std::string utf8(QStringView text)
{
    return text.toString().toStdString();
}

// "worksheets/sheet1.xml" from "xl/workbook.xml" is "xl/worksheets/sheet1.xml"; a target
// from the root starts with "/".
std::string resolvedPart(const std::string& source, std::string target)
{
    if (!target.empty() && target.front() == '/')
        return target.substr(1);
    std::string folder = source.substr(0, source.find_last_of('/') + 1);
    // Each "../" removes one folder: "../sharedStrings.xml" seen from "xl/worksheets/sheet1.xml"
    // shortens "xl/worksheets/" to "xl/" and gives "xl/sharedStrings.xml". At the root there is
    // nothing left to remove, so further steps up have no effect.
    while (target.rfind("../", 0) == 0) {
        target.erase(0, 3);
        if (!folder.empty())
            folder.pop_back();
        folder.erase(folder.find_last_of('/') == std::string::npos ? 0 : folder.find_last_of('/') + 1);
    }
    return folder + target;
}

// The relationships part of a part: "xl/workbook.xml" has "xl/_rels/workbook.xml.rels".
std::string relationshipsPart(const std::string& source)
{
    const std::size_t slash = source.find_last_of('/');
    if (slash == std::string::npos)
        return "_rels/" + source + ".rels";
    return source.substr(0, slash + 1) + "_rels/" + source.substr(slash + 1) + ".rels";
}

struct Relationship {
    std::string id;
    std::string type;
    std::string target;
};

// Collects the relationships that point inside the archive. It reports no XML error: damaged XML
// yields the entries before the damage, and the callers notice only what they then fail to find.
std::vector<Relationship> relationshipsIn(const std::string& xml)
{
    std::vector<Relationship> found;
    QXmlStreamReader reader = xmlOf(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement() || reader.name() != u"Relationship")
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        // An external target is an address outside the archive, so no part could be found for it.
        if (attributes.value(QLatin1StringView("TargetMode")) == u"External")
            continue;
        found.push_back({utf8(attributes.value(QLatin1StringView("Id"))),
                         utf8(attributes.value(QLatin1StringView("Type"))),
                         utf8(attributes.value(QLatin1StringView("Target")))});
    }
    return found;
}

// Compares only the last path segment of the type, because the strict and the transitional form of
// the format use different prefixes. The slash before it is required, so a longer word that merely
// ends in "worksheet" does not match.
bool typeIs(const std::string& type, std::string_view last)
{
    return type.size() > last.size() && type.compare(type.size() - last.size(), last.size(), last) == 0 &&
        type[type.size() - last.size() - 1] == '/';
}

// The text of a string item (<si> or <is>) from inside it to its end: its runs' <t>
// joined, phonetic hints (<rPh>) left out.
std::string stringItemText(QXmlStreamReader& reader)
{
    std::string text;
    // Counts the open elements, starting with the item itself. The branches for <t> and the
    // phonetic elements consume their own end tags, so only other elements, such as a run <r>,
    // change the depth. Two runs holding "Kim" and " Lee" go 1, 2, 1, 2, 1, 0 and give "Kim Lee".
    int depth = 1;
    while (depth > 0 && !reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            if (reader.name() == u"rPh" || reader.name() == u"phoneticPr") {
                reader.skipCurrentElement();
            } else if (reader.name() == u"t") {
                const std::string part = utf8(reader.readElementText(QXmlStreamReader::IncludeChildElements));
                // Appends only what still fits into CellKeepBytes. The inner min keeps the
                // subtraction from wrapping around once the text is full.
                text.append(part, 0, CellKeepBytes - std::min(text.size(), CellKeepBytes));
            } else {
                ++depth;
            }
        } else if (reader.isEndElement()) {
            --depth;
        }
    }
    return text;
}

// "BC12": column 54 from 0, row 12. Nullopt for anything else.
std::optional<std::pair<int, int>> cellReference(QStringView reference)
{
    int column = 0;
    qsizetype at = 0;
    // Letters are digits of base 26 without a zero: B is 2 and C is 3, so "BC" is 2 * 26 + 3 = 55,
    // and 54 counted from 0. At most three letters are taken; a fourth is left to the row number,
    // which then fails to parse.
    for (; at < reference.size() && at < 3 && reference[at] >= u'A' && reference[at] <= u'Z'; ++at)
        column = column * 26 + (reference[at].unicode() - u'A' + 1);
    if (at == 0 || at == reference.size())
        return std::nullopt;
    bool ok = false;
    const int row = reference.mid(at).toInt(&ok);
    if (!ok || row < 1)
        return std::nullopt;
    return std::pair(column - 1, row);
}

// A number as the teacher typed it: whole numbers without a fraction or exponent.
std::string numberText(const std::string& value)
{
    double number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // Anything but a plain whole number is returned as it stands in the file, so "3.5" keeps its
    // spelling, while "1.0" becomes "1" and "2.024E7" becomes "20240000". The end check refuses a
    // number with other text behind it.
    if (error != std::errc() || end != value.data() + value.size() || !std::isfinite(number) ||
        number != std::floor(number) || std::fabs(number) >= 1e15)
        return value;
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", number);
    return text == std::string_view("-0") ? "0" : text;
}

// The rows of one sheet while it is read.
class SheetReader {
public:
    // Keeps references to both arguments, so they must outlive the reader. One reader serves one
    // sheet: read() first, then rows() once, as rows() moves the texts out.
    SheetReader(const std::vector<std::string>& sharedStrings, Problem& problem)
        : sharedStrings_(sharedStrings)
        , problem_(problem)
    {
    }

    bool read(const std::string& xml)
    {
        QXmlStreamReader reader = xmlOf(xml);
        // Row and column are optional in the file, so both are tracked: a missing row number means
        // the row after the last, a missing cell reference the next column.
        int row = 0;
        int column = -1;
        while (!reader.atEnd()) {
            reader.readNext();
            if (!reader.isStartElement())
                continue;
            const auto name = reader.name();
            if (name == u"dimension") {
                const QStringView reference = reader.attributes().value(QLatin1StringView("ref"));
                // The part after the colon is the last cell, so "A1:D300" gives row 300. Without a
                // colon indexOf is -1 and the whole reference is used. This refuses a large sheet
                // early, but cell() still checks each row, as the declared size may be missing or
                // too small.
                const auto last = cellReference(reference.mid(reference.indexOf(u':') + 1));
                if (last && last->second > StudentRosterReader::MaxSheetRows)
                    return refuse(Problem::SheetTooLarge);
            } else if (name == u"row") {
                bool ok = false;
                const int number = reader.attributes().value(QLatin1StringView("r")).toInt(&ok);
                row = ok && number > 0 ? number : row + 1;
                // The first cell without a reference then lands in column 0.
                column = -1;
            } else if (name == u"c") {
                const QXmlStreamAttributes attributes = reader.attributes();
                const auto reference = cellReference(attributes.value(QLatin1StringView("r")));
                column = reference ? reference->first : column + 1;
                // A cell's own reference wins over the number of its row element.
                if (reference)
                    row = reference->second;
                const std::string type = utf8(attributes.value(QLatin1StringView("t")));
                if (!cell(reader, row == 0 ? 1 : row, column, type))
                    return false;
            } else if (name == u"mergeCell" && merged_.size() < XlsxWorkbook::MaxMergedRanges) {
                const QStringView reference = reader.attributes().value(QLatin1StringView("ref"));
                const auto first = cellReference(reference.left(reference.indexOf(u':')));
                const auto last = cellReference(reference.mid(reference.indexOf(u':') + 1));
                // Only ranges that reach down are kept: "A1:A2" is stored as rows 1 and 2, while
                // "A1:C1" joins cells of a single row and is ignored.
                if (first && last && last->second > first->second)
                    merged_.emplace_back(first->second, last->second);
            }
        }
        if (reader.hasError())
            return refuse(Problem::NotWorkbook);
        return true;
    }

    std::vector<Row> rows()
    {
        std::vector<Row> rows;
        rows.reserve(cells_.size());
        // The map is ordered by row number, so rows come out ascending, as the binary search below
        // needs. Rows without any text have no entry.
        for (auto& [number, fields] : cells_)
            rows.push_back({number, std::move(fields), false, 0});
        // A cell merged down from a row makes the rows it reaches part of that row, such
        // as the lower half of a two-line header.
        for (const auto& [top, bottom] : merged_) {
            // Starts at the first kept row below the top one, since the top row is not merged into
            // itself.
            auto at = std::lower_bound(rows.begin(), rows.end(), top + 1,
                                       [](const Row& row, int line) { return row.line < line; });
            for (; at != rows.end() && at->line <= bottom; ++at)
                if (at->mergedInto == 0 || at->mergedInto > top)
                    at->mergedInto = top;
        }
        return rows;
    }

private:
    bool refuse(Problem problem)
    {
        problem_ = problem;
        return false;
    }

    // Reads a <c> element to its end and keeps its text.
    bool cell(QXmlStreamReader& reader, int row, int column, const std::string& type)
    {
        std::string value;
        bool hasValue = false;
        while (!reader.atEnd()) {
            reader.readNext();
            // readElementText, stringItemText and skipCurrentElement each stop at the end of their
            // own element, so the end tag seen here is that of this cell.
            if (reader.isEndElement() && reader.name() == u"c")
                break;
            if (!reader.isStartElement())
                continue;
            if (reader.name() == u"v") {
                value = utf8(reader.readElementText(QXmlStreamReader::IncludeChildElements));
                hasValue = true;
            } else if (reader.name() == u"is") {
                value = stringItemText(reader);
                hasValue = true;
            } else {
                reader.skipCurrentElement();
            }
        }
        // Cells without a value or beyond the last column are passed over, not refused.
        if (!hasValue || column < 0 || static_cast<std::size_t>(column) >= StudentRosterReader::MaxColumns)
            return true;
        std::string text = textOf(type, value);
        if (text.empty())
            return true;
        // Checked only once there is text, so empty formatted cells far down do not make a sheet
        // too large.
        if (row > StudentRosterReader::MaxSheetRows)
            return refuse(Problem::SheetTooLarge);
        if (text.size() > CellKeepBytes)
            text.resize(CellKeepBytes);
        // Counts every kept text after cutting. Shared strings count again for each cell that uses
        // them, because each cell gets its own copy.
        keptBytes_ += text.size();
        if (keptBytes_ > XlsxWorkbook::MaxSheetTextBytes)
            return refuse(Problem::SheetTooLarge);
        std::vector<std::string>& fields = cells_[row];
        // Cells may come in any order, so the row only ever grows; gaps stay empty, and a cell
        // given twice keeps the later text.
        if (fields.size() <= static_cast<std::size_t>(column))
            fields.resize(static_cast<std::size_t>(column) + 1);
        fields[static_cast<std::size_t>(column)] = std::move(text);
        return true;
    }

    std::string textOf(const std::string& type, const std::string& value) const
    {
        if (type == "s") {
            std::size_t index = 0;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), index);
            // An index that is malformed or past the end gives an empty text, which cell() then
            // leaves out.
            if (error != std::errc() || end != value.data() + value.size() || index >= sharedStrings_.size())
                return {};
            return sharedStrings_[index];
        }
        if (type == "b")
            return value == "1" ? "TRUE" : "FALSE";
        if (type.empty() || type == "n")
            return numberText(value);
        // Formula texts, inline strings and the remaining types already carry their text.
        return value;
    }

    const std::vector<std::string>& sharedStrings_;
    Problem& problem_;
    std::map<int, std::vector<std::string>> cells_;
    std::vector<std::pair<int, int>> merged_;
    std::size_t keptBytes_ = 0;
};

} // namespace

XlsxWorkbook::XlsxWorkbook(std::string_view bytes) : bytes_(bytes)
{
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer. It reads from it for as long as the archive is
    // open, so the bytes must stay in place.
    zip_source_t* source = zip_source_buffer_create(bytes_.data(), bytes_.size(), 0, &error);
    if (source)
        zip_ = zip_open_from_source(source, ZIP_RDONLY, &error);
    // On success the archive owns the source; only after a failed open does it still have to be
    // freed here.
    if (source && !zip_)
        zip_source_free(source);
    zip_error_fini(&error);
    if (!zip_) {
        problem_ = Problem::NotWorkbook;
        return;
    }
    // Looked at before any part is located or unpacked.
    if (zip_get_num_entries(zip_, 0) > static_cast<zip_int64_t>(MaxEntries)) {
        problem_ = Problem::UnpacksTooLarge;
        return;
    }
    listSheets();
}

XlsxWorkbook::~XlsxWorkbook()
{
    // Closes the archive without writing anything back, and releases the source with it.
    if (zip_)
        zip_discard(zip_);
}

// Hidden sheets are already left out, so a position in this list is the index readSheet expects.
std::vector<std::string> XlsxWorkbook::sheetNames() const
{
    std::vector<std::string> names;
    for (const Sheet& sheet : sheets_)
        names.push_back(sheet.name);
    return names;
}

std::optional<std::string> XlsxWorkbook::part(const std::string& name, Problem& problem)
{
    // Part names are matched without regard to case, as relationships may spell them differently
    // from the archive.
    const zip_int64_t index = zip_name_locate(zip_, name.c_str(), ZIP_FL_NOCASE);
    zip_stat_t stat;
    // Both sizes must be known, because the limits below are computed from them.
    if (index < 0 || zip_stat_index(zip_, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
        !(stat.valid & ZIP_STAT_SIZE) || !(stat.valid & ZIP_STAT_COMP_SIZE)) {
        problem = Problem::NotWorkbook;
        return std::nullopt;
    }
    // Small parts may shrink by any ratio; the ratio counts only above ExpansionCheckBytes. A
    // packed size of 0 is taken as 1 to avoid dividing by zero.
    if (stat.size > MaxEntryBytes ||
        (stat.size > ExpansionCheckBytes && stat.size / std::max<zip_uint64_t>(stat.comp_size, 1) > MaxExpansion)) {
        problem = Problem::UnpacksTooLarge;
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen_index(zip_, static_cast<zip_uint64_t>(index), 0);
    if (!file) {
        const int code = zip_error_code_zip(zip_get_error(zip_));
        problem = code == ZIP_ER_NOPASSWD || code == ZIP_ER_ENCRNOTSUPP || code == ZIP_ER_WRONGPASSWD
            ? Problem::Encrypted
            : Problem::NotWorkbook;
        return std::nullopt;
    }
    // Never more than the declared size and one chunk, whatever the packed data unpacks to.
    std::string text;
    while (true) {
        const std::size_t at = text.size();
        // Makes room for a full chunk first and cuts the text back to what was really read.
        text.resize(at + ReadChunk);
        const zip_int64_t read = zip_fread(file, text.data() + at, ReadChunk);
        if (read <= 0) {
            text.resize(at);
            if (read < 0)
                problem = Problem::NotWorkbook;
            break;
        }
        text.resize(at + static_cast<std::size_t>(read));
        if (text.size() > stat.size) {
            problem = Problem::UnpacksTooLarge;
            break;
        }
    }
    zip_fclose(file);
    // A part must unpack to exactly its declared size. One that ends early is refused as damaged,
    // one that runs over keeps the problem set in the loop.
    if (text.size() != stat.size) {
        if (problem != Problem::UnpacksTooLarge)
            problem = Problem::NotWorkbook;
        return std::nullopt;
    }
    return text;
}

void XlsxWorkbook::listSheets()
{
    Problem problem = Problem::NotWorkbook;
    std::string workbookPart = "xl/workbook.xml";
    // A missing or unreadable root part is tolerated, and the usual workbook path is tried
    // instead. Other problems, such as encryption or size, end the listing here.
    if (const auto rootRelationships = part("_rels/.rels", problem)) {
        for (const Relationship& relationship : relationshipsIn(*rootRelationships))
            if (typeIs(relationship.type, "officeDocument"))
                workbookPart = resolvedPart("", relationship.target);
    } else if (problem != Problem::NotWorkbook) {
        problem_ = problem;
        return;
    }
    problem = Problem::NotWorkbook;
    const auto workbook = part(workbookPart, problem);
    // Sheets name their parts only by relationship id, so without this part none could be found.
    const auto relationshipsXml = workbook ? part(relationshipsPart(workbookPart), problem) : std::nullopt;
    if (!relationshipsXml) {
        problem_ = problem;
        return;
    }
    std::map<std::string, std::string> worksheets;
    for (const Relationship& relationship : relationshipsIn(*relationshipsXml)) {
        if (typeIs(relationship.type, "worksheet"))
            worksheets[relationship.id] = resolvedPart(workbookPart, relationship.target);
        else if (typeIs(relationship.type, "sharedStrings"))
            sharedStringsPart_ = resolvedPart(workbookPart, relationship.target);
    }
    QXmlStreamReader reader = xmlOf(*workbook);
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement() || reader.name() != u"sheet")
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        const QStringView state = attributes.value(QLatin1StringView("state"));
        std::string id;
        // The relationship id is the "id" attribute with a namespace. It is matched by namespace
        // rather than by prefix, since the prefix is free to vary.
        for (const QXmlStreamAttribute& attribute : attributes)
            if (attribute.name() == u"id" && !attribute.namespaceUri().isEmpty())
                id = utf8(attribute.value());
        const auto worksheet = worksheets.find(id);
        // Sheets whose id leads to no worksheet, such as chart sheets, are left out along with the
        // hidden ones.
        if (state != u"hidden" && state != u"veryHidden" && worksheet != worksheets.end())
            sheets_.push_back({utf8(attributes.value(QLatin1StringView("name"))), worksheet->second});
    }
    if (reader.hasError())
        problem_ = Problem::NotWorkbook;
    else if (sheets_.empty())
        problem_ = Problem::NoSheet;
}

// Loads the shared strings on first use and keeps them for later sheets. They are stored only when
// complete, so a failed attempt leaves nothing behind and the next call tries again.
bool XlsxWorkbook::readSharedStrings(Problem& problem)
{
    if (sharedStrings_)
        return true;
    std::vector<std::string> strings;
    // A workbook without strings may still name their part.
    if (!sharedStringsPart_.empty() && zip_name_locate(zip_, sharedStringsPart_.c_str(), ZIP_FL_NOCASE) >= 0) {
        const auto xml = part(sharedStringsPart_, problem);
        if (!xml)
            return false;
        QXmlStreamReader reader = xmlOf(*xml);
        while (!reader.atEnd()) {
            reader.readNext();
            if (!reader.isStartElement() || reader.name() != u"si")
                continue;
            // No sheet within the limits refers to more strings than it has cells.
            if (strings.size() >=
                static_cast<std::size_t>(StudentRosterReader::MaxSheetRows) * StudentRosterReader::MaxColumns) {
                problem = Problem::SheetTooLarge;
                return false;
            }
            // Items without text are added too, as cells refer to strings by position.
            strings.push_back(stringItemText(reader));
        }
        if (reader.hasError()) {
            problem = Problem::NotWorkbook;
            return false;
        }
    }
    sharedStrings_ = std::move(strings);
    return true;
}

std::optional<std::vector<Row>> XlsxWorkbook::readSheet(std::size_t index, Problem& problem)
{
    if (problem_ || index >= sheets_.size()) {
        problem = problem_.value_or(Problem::NoSheet);
        return std::nullopt;
    }
    // Has to come before SheetReader is made, which refers to the loaded strings.
    if (!readSharedStrings(problem))
        return std::nullopt;
    const auto xml = part(sheets_[index].part, problem);
    if (!xml)
        return std::nullopt;
    // Shares the caller's problem, so a refusal inside the sheet reaches the caller directly.
    SheetReader sheet(*sharedStrings_, problem);
    if (!sheet.read(*xml))
        return std::nullopt;
    return sheet.rows();
}

} // namespace kelvora
