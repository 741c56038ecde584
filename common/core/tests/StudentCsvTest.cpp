/*
 * Runs the roster import, the record splitter under it and the export on fixture files and literal
 * texts, and compares what comes out as plain values. A read result carries both the list and the
 * refused rows; studentsOf and refusalsOf flatten these two so that each case can state its
 * outcome as a literal table. listOf goes the other way and builds the lists the writer tests
 * export. Two of those tests feed the exported text back to the reader, so a change to quoting,
 * header words or the apostrophe rule has to be made on both sides. The import limits are checked
 * against StudentListBlock as well, because an imported list must still fit the block it is saved
 * in.
 */
#include "core/CsvRecordReader.h"
#include "core/FileVersions.h"
#include "core/SectionLineCheck.h"
#include "core/StudentCsvReader.h"
#include "core/StudentCsvWriter.h"
#include "core/StudentListBlock.h"
#include "core/tests/TestFiles.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace kelvora;
using kelvora::test::cp;
using kelvora::test::fixture;
using kelvora::test::repeat;
using Problem = StudentRosterReader::Problem;

namespace {

// One expected row without its Position, which studentsOf checks on its own. The defaulted
// comparison lets whole vectors be compared in one expectation, and the stream operator below
// makes a mismatch readable.
struct Student {
    std::string number;
    std::string name;
    std::string gender;
    std::string note;
    bool operator==(const Student&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Student& s)
{
    return out << "{" << s.number << "|" << s.name << "|" << s.gender << "|" << s.note << "}";
}

// Flattens the list below its header. Position is checked here against the row index, so each test
// that calls this also proves that the rows are numbered 1, 2, 3 without gaps, even where rows of
// the file were refused.
std::vector<Student> studentsOf(const StudentList& list)
{
    std::vector<Student> students;
    // Row 0 is the header, so the students start at row 1 and a list with only a header gives an
    // empty vector.
    for (int row = 1; row < list.rowCount(); ++row) {
        EXPECT_EQ(list.cell(row, StudentList::Position), std::to_string(row));
        students.push_back(
            {std::string(list.cell(row, StudentList::Number)), std::string(list.cell(row, StudentList::Name)),
             std::string(list.cell(row, StudentList::Gender)), std::string(list.cell(row, StudentList::Note))});
    }
    return students;
}

using Refusals = std::vector<std::pair<int, Problem>>;

// Keeps the order of the refusals, so comparing the result also checks that they are reported in
// file order.
Refusals refusalsOf(const StudentRosterReader::Result& result)
{
    Refusals refusals;
    for (const auto& refusal : result.refusals)
        refusals.emplace_back(refusal.line, refusal.problem);
    return refusals;
}

// Builds the list a writer test exports. Numbers are stored as given, so a student may have an
// empty number or one that differs from the row's position.
StudentList listOf(const std::vector<Student>& students)
{
    StudentList list = StudentList::newDocument();
    // One row more than there are students, for the header. The resize has to come before the
    // cells are set, since a write outside the table is ignored.
    list.resize(static_cast<int>(students.size()) + 1, StudentList::Columns);
    for (std::size_t i = 0; i < students.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        list.setCell(row, StudentList::Number, students[i].number);
        list.setCell(row, StudentList::Name, students[i].name);
        list.setCell(row, StudentList::Gender, students[i].gender);
        list.setCell(row, StudentList::Note, students[i].note);
    }
    // Fills the Position column and leaves Number alone. Lists are compared whole after a round
    // trip, so positions missing here would make them unequal.
    list.renumber();
    return list;
}

} // namespace

// Checks complete results for fixture files: encoding, separator, header, students and refusals. A
// refused row costs only itself; the students after it are still expected, with the numbers the
// file gives them.
TEST(StudentCsvReader, ReadsSpreadsheetExports)
{
    using Encoding = StudentRosterReader::Encoding;
    struct Case {
        const char* file;
        Encoding encoding;
        char separator;
        bool header;
        std::vector<Student> students;
        Refusals refusals;
    };
    const Case cases[] = {
        {"roster_cp949_header.csv",
         Encoding::Cp949,
         ',',
         true,
         {{"1", "김민준", "남자", "반장"},
          {"2", "이서연", "여자", ""},
          {"3", "박지훈", "남자", ""},
          {"4", "최수아", "여자", "급식 도우미"},
          {"5", "정예준", "남자", ""},
          {"6", "강하은", "여자", ""}},
         {}},
        {"roster_utf8_bom_quoted.csv",
         Encoding::Utf8,
         ',',
         true,
         {{"1", "김민준", "남자", "안경, 왼쪽 자리"},
          {"2", "이서연 \"연\"", "여자", ""},
          {"3", "Park, Jihoon", "남자", "교환 학생"},
          {"6", "정예준", "남자", ""}},
         {{5, Problem::LineEnd}, {7, Problem::EmptyName}}},
        {"roster_tab.txt",
         Encoding::Utf8,
         '\t',
         false,
         {{"1", "김민준", "남자", ""},
          {"2", "이서연", "여자", "반장"},
          {"3", "박지훈", "남자", ""},
          {"4", "최수아", "여자", "체육부장"},
          {"6", "강하은", "여학생", ""}},
         {{5, Problem::Semicolon}}},
        {"roster_broken_quote.csv",
         Encoding::Utf8,
         ',',
         true,
         {{"1", "김민준", "남자", ""}, {"3", "박지훈", "남자", ""}, {"4", "최수아", "여자", "모둠장"}},
         {{3, Problem::BrokenQuote}}},
        {"roster_semicolon.csv",
         Encoding::Utf8,
         ';',
         true,
         {{"1", "Kim Minjun", "남자", ""}, {"2", "Lee Seoyeon", "여자", "class president"}},
         {{4, Problem::Semicolon}}},
    };
    for (const auto& c : cases) {
        const auto result = StudentCsvReader::read(fixture(std::string("csv/") + c.file));
        EXPECT_EQ(result.encoding, c.encoding) << c.file;
        EXPECT_EQ(result.separator, c.separator) << c.file;
        EXPECT_EQ(result.hasHeader, c.header) << c.file;
        EXPECT_EQ(studentsOf(result.list), c.students) << c.file;
        EXPECT_EQ(refusalsOf(result), c.refusals) << c.file;
        // The count and the list of refusals agree here only because these files stay below the
        // number of refusals that are listed; EveryReadIsBounded covers the case where they part.
        EXPECT_EQ(result.refusedRows, static_cast<int>(c.refusals.size())) << c.file;
        // The list keeps its own header words, whatever the file's header says and also when the
        // file has none.
        EXPECT_EQ(result.list.row(0), StudentList::header()) << c.file;
    }
}

TEST(StudentCsvReader, ReadsRostersAsSchoolsHaveThem)
{
    using Encoding = StudentRosterReader::Encoding;
    using Skipped = std::vector<std::pair<int, std::string>>;
    struct Case {
        const char* file;
        Encoding encoding;
        char separator;
        int headerLine;
        Skipped skipped;
        // Expected true for numbers such as 30201 and false for plain 1, 2, 3. The numbers are
        // stored unchanged in both cases.
        bool schoolNumbers;
        std::vector<Student> students;
    };
    const Case cases[] = {
        {"roster_school_numbers.csv",
         Encoding::Utf8,
         ',',
         1,
         {},
         true,
         {{"30201", "김민준", "남자", ""},
          {"30202", "이서연", "여자", ""},
          {"30203", "박지훈", "남자", ""},
          {"30204", "최수아", "", ""}}},
        {"roster_title_row.csv",
         Encoding::Cp949,
         ',',
         4,
         {{1, "3학년 2반 명렬표"}, {3, "담임: 홍길동"}},
         false,
         {{"1", "김민준", "남자", ""}, {"2", "이서연", "여자", "반장"}}},
        // A spreadsheet's "유니코드 텍스트": UTF-16LE with its BOM, tabs, a title row.
        {"roster_utf16le.txt",
         Encoding::Utf16Le,
         '\t',
         2,
         {{1, "3학년 2반 명렬표"}},
         false,
         {{"1", "김민준", "남자", ""}, {"2", "이서연", "여자", "체육부장"}, {"3", "박지훈", "남자", ""}}},
        {"roster_utf16be.txt",
         Encoding::Utf16Be,
         '\t',
         1,
         {},
         false,
         {{"1", "김민준", "남자", ""}, {"2", "이서연", "여자", ""}}},
        // A UTF-8 BOM before CP949 text.
        {"roster_bom_cp949.csv",
         Encoding::Cp949,
         ',',
         1,
         {},
         false,
         {{"1", "김민준", "남자", ""}, {"2", "이서연", "여자", ""}}},
    };
    for (const auto& c : cases) {
        const auto result = StudentCsvReader::read(fixture(std::string("csv/") + c.file));
        EXPECT_EQ(result.encoding, c.encoding) << c.file;
        EXPECT_EQ(result.separator, c.separator) << c.file;
        EXPECT_TRUE(result.hasHeader) << c.file;
        EXPECT_EQ(result.headerLine, c.headerLine) << c.file;
        Skipped skipped;
        for (const auto& row : result.skippedRows)
            skipped.emplace_back(row.line, row.text);
        EXPECT_EQ(skipped, c.skipped) << c.file;
        EXPECT_EQ(result.schoolNumbers, c.schoolNumbers) << c.file;
        EXPECT_EQ(studentsOf(result.list), c.students) << c.file;
        EXPECT_EQ(result.refusedRows, 0) << c.file;
    }
}

TEST(StudentCsvReader, LooksForTheHeaderOnlyAmongTheFirstRows)
{
    // A header further down is no header: every row is a student, as without one.
    std::string late;
    // Fills the whole search window with students, so the header appended below lies on the first
    // row outside it.
    for (std::size_t row = 1; row <= StudentRosterReader::HeaderSearchRows; ++row)
        late += std::to_string(row) + ",학생" + std::to_string(row) + ",남\n";
    const auto result = StudentCsvReader::read(late + "번호,이름,성별\n");
    EXPECT_FALSE(result.hasHeader);
    EXPECT_TRUE(result.skippedRows.empty());
    // The late header row itself became a student, which accounts for the one above
    // HeaderSearchRows.
    EXPECT_EQ(result.list.studentCount(), static_cast<int>(StudentRosterReader::HeaderSearchRows) + 1);

    // A title row with no separator does not hide the tab-separated header below it.
    const auto titled = StudentCsvReader::read("명렬표\n이름\t성별\n가\t여\n");
    // detectSeparator looks at the first record only and would answer a comma for this title, so
    // the reader has to look further down than that one line.
    EXPECT_EQ(titled.separator, '\t');
    EXPECT_EQ(studentsOf(titled.list), (std::vector<Student> {{"1", "가", "여자", ""}}));
    EXPECT_EQ(titled.skippedRows.size(), 1u);
}

// The explicit lengths keep the zero bytes, at which a string built from a bare literal would end.
// The literal is split after \xD8 because the hex escape would otherwise take the following B as
// another digit.
TEST(StudentCsvReader, DamagedUtf16IsRefusedRowByRow)
{
    // A lone surrogate in one name, and a last byte without its pair.
    const std::string le = std::string("\xFF\xFE") + std::string("n\0a\0m\0e\0\n\0", 10) + std::string("A\0\n\0", 4) +
        std::string("\x00\xD8"
                    "B\0\n\0",
                    6) +
        std::string("C\0\n\0", 4) + "D";
    const auto result = StudentCsvReader::read(le);
    EXPECT_EQ(result.encoding, StudentRosterReader::Encoding::Utf16Le);
    EXPECT_EQ(refusalsOf(result), (Refusals {{3, Problem::Unencodable}, {5, Problem::Unencodable}}));
    // With no number column, numbers are given to the kept students only: C gets 2 although a row
    // between A and C was refused.
    EXPECT_EQ(studentsOf(result.list), (std::vector<Student> {{"1", "A", "", ""}, {"2", "C", "", ""}}));
}

// Each text holds a single student, with columns in varying order, so a wrongly mapped column
// shows up as a swapped field. Header words match regardless of letter case and of surrounding
// spaces, as in " 성명 " and "NAME".
TEST(StudentCsvReader, FindsTheColumnsAHeaderNames)
{
    struct Case {
        std::string text;
        Student student;
    };
    // Without a header the columns are taken as number, name, gender, note. In the row "1,가,남,메모"
    // the last field is a word that names the note column elsewhere, yet the row stays a student
    // because no field names the name column.
    const Case cases[] = {
        {"이름,번호,비고,성별\n가,7,메모,여\n", {"7", "가", "여자", "메모"}},
        {"학번, 성명 ,남/여,메모\n30207,가,남,x\n", {"30207", "가", "남자", "x"}},
        {"출석번호,학생 이름,남녀,참고\n3,가,F,x\n", {"3", "가", "여자", "x"}},
        {"NAME,Sex,Number,Remarks\n가,male,4,x\n", {"4", "가", "남자", "x"}},
        // "번호" says more than "No.", which may be a running count.
        {"No.,번호,이름,성별,비고\n1,12,가,남자,\n", {"12", "가", "남자", ""}},
        // Without a number column the students are numbered in order.
        {"반,이름\n2,가\n", {"1", "가", "", ""}},
        // An unknown first row is a student.
        {"1,가,여,비고 없음\n", {"1", "가", "여자", "비고 없음"}},
        // A row without a name column is no header, whatever else it names.
        {"1,가,남,메모\n", {"1", "가", "남자", "메모"}},
        // Blank rows before the header do not hide it.
        {"\n,,,\n이름,성별\n가,남\n", {"1", "가", "남자", ""}},
    };
    for (const auto& c : cases) {
        const auto result = StudentCsvReader::read(c.text);
        EXPECT_EQ(studentsOf(result.list), std::vector<Student> {c.student}) << c.text;
        EXPECT_TRUE(result.refusals.empty()) << c.text;
    }
}

TEST(StudentCsvReader, NormalizesTheUsualGenderWritings)
{
    // Spaces around the text and letter case do not matter, but the whole word has to match: "mf"
    // is not taken for its first letter. Whatever is not recognized, such as "여학생" or "X", is
    // stored as written and not refused.
    const std::pair<const char*, const char*> cases[] = {
        {"남", "남자"},     {"남자", "남자"},     {"M", "남자"},    {"m", "남자"}, {"Male", "남자"},
        {" MALE ", "남자"}, {"여", "여자"},       {"여자", "여자"}, {"F", "여자"}, {"female", "여자"},
        {"FEMALE", "여자"}, {"여학생", "여학생"}, {"X", "X"},       {"", ""},      {"mf", "mf"},
    };
    for (const auto& [written, stored] : cases)
        EXPECT_EQ(StudentRosterReader::normalizedGender(written), stored) << written;
}

TEST(StudentCsvReader, RefusesRowsTheListCannotStore)
{
    // Exactly at the limit, so the cases below can step over it by a single character.
    const std::string longest(StudentRosterReader::MaxCellBytes, 'a');
    // The limit counts CP949 bytes, where "가" takes two, and not the three it takes in UTF-8. Half
    // as many syllables as MaxCellBytes therefore still fit, although their UTF-8 text is longer
    // than the limit.
    const std::string hangulLongest = repeat("가", StudentRosterReader::MaxCellBytes / 2);
    struct Case {
        std::string row;
        // Empty when the row must be accepted.
        std::optional<Problem> problem;
    };
    // A question mark typed by the user is storable, while a character outside CP949 is refused
    // even right beside one, so finding a "?" after conversion is not enough to tell the two
    // apart. A name of spaces counts as empty. A row that ends early, like "1,가", is accepted with
    // its remaining cells empty.
    const Case cases[] = {
        {"1,가,남," + longest, std::nullopt},
        {"1,가,남," + longest + "a", Problem::TooLong},
        {"1," + hangulLongest + ",남,", std::nullopt},
        {"1," + hangulLongest + "가,남,", Problem::TooLong},
        {"1,가,남," + std::string(100000, 'a'), Problem::TooLong},
        {"1,가;나,남,", Problem::Semicolon},
        {"1,가,남,\"a;b\"", Problem::Semicolon},
        {"1,가,남,\"a\nb\"", Problem::LineEnd},
        {"1,\"가\r\n\",남,", Problem::LineEnd},
        {"1,가\xF0\x9F\x98\x80,남,", Problem::Unencodable},
        {"1,가?,남,왜?", std::nullopt},
        {"1,가?\xF0\x9F\x98\x80,남,", Problem::Unencodable},
        {"1,,남,메모", Problem::EmptyName},
        {"1,   ,남,메모", Problem::EmptyName},
        {"1,\"\",남,메모", Problem::EmptyName},
        {"1,가", std::nullopt},
    };
    for (const auto& c : cases) {
        // The tested row stands between a header and a good row. The good row has to survive every
        // refusal, also when the refused record spans two lines, so the count is 1 or 2 and never
        // 0.
        const auto result = StudentCsvReader::read("번호,이름,성별,비고\n" + c.row + "\n2,나,여,\n");
        const Refusals expected = c.problem ? Refusals {{2, *c.problem}} : Refusals {};
        // Cut to 40 bytes so that a failure does not print the row of 100000 letters.
        EXPECT_EQ(refusalsOf(result), expected) << c.row.substr(0, 40);
        EXPECT_EQ(result.list.studentCount(), c.problem ? 1 : 2) << c.row.substr(0, 40);
    }
}

TEST(StudentCsvReader, ABytePairCp949CannotDecodeRefusesItsRow)
{
    // 0xFF never stands in CP949: the file is still CP949 by its other rows.
    const std::string bytes = cp("이름,성별\n김민준,남\n") + "\xB1\xE8\xFF,\xBF\xA9\n" + cp("이서연,여\n");
    const auto result = StudentCsvReader::read(bytes);
    EXPECT_EQ(result.encoding, StudentRosterReader::Encoding::Cp949);
    // The undecodable byte costs its own row only; it neither changes the detected encoding nor
    // stops the rows below.
    EXPECT_EQ(refusalsOf(result), (Refusals {{3, Problem::Unencodable}}));
    EXPECT_EQ(studentsOf(result.list),
              (std::vector<Student> {{"1", "김민준", "남자", ""}, {"2", "이서연", "여자", ""}}));
}

TEST(StudentCsvReader, EveryReadIsBounded)
{
    const auto tooLarge = StudentCsvReader::read(std::string(StudentCsvReader::MaxBytes + 1, 'a'));
    // The file is refused as a whole, so no line is to blame and the line is 0.
    EXPECT_EQ(refusalsOf(tooLarge), (Refusals {{0, Problem::FileTooLarge}}));
    EXPECT_EQ(tooLarge.list.studentCount(), 0);

    // Reading stops at the list's limit, and says where.
    const auto crowded = StudentCsvReader::read(repeat("1,a\n", StudentRosterReader::MaxStudents + 50));
    EXPECT_EQ(crowded.list.studentCount(), StudentRosterReader::MaxStudents);
    // There are 50 rows too many but one refusal, since reading ends at the first row that does
    // not fit. The text has no header, so line and student number coincide.
    EXPECT_EQ(refusalsOf(crowded), (Refusals {{StudentRosterReader::MaxStudents + 1, Problem::TooManyStudents}}));

    // The list's block must fit one line of the file it is saved in: the import stops
    // before the row that would not.
    std::string rows;
    for (int i = 1; i <= 600; ++i)
        rows += std::to_string(i) + "," + repeat("가", 20) + ",남,메모\n";
    const auto full = StudentCsvReader::read(rows);
    // How many rows fit follows from the size of the written block, so the number is taken from
    // the result and then checked from both sides.
    const int kept = full.list.studentCount();
    EXPECT_EQ(refusalsOf(full), (Refusals {{kept + 1, Problem::ListFull}}));
    EXPECT_LE(StudentListBlock::write(full.list, versions::SeatChange).size(), SectionLineCheck::MaxContentBytes);
    // Shows that the import did not stop too early: one more row of the same kind must push the
    // block over the limit. The last kept row is copied for this, as the refused one differs from
    // it only in its number.
    StudentList oneMore = full.list;
    oneMore.appendRow();
    oneMore.renumber();
    // Starts at Number because renumber has already filled the new row's Position.
    for (int column = StudentList::Number; column < StudentList::Columns; ++column)
        oneMore.setCell(kept + 1, column, full.list.cell(kept, column));
    EXPECT_GT(StudentListBlock::write(oneMore, versions::SeatChange).size(), SectionLineCheck::MaxContentBytes);

    // Every refused row is counted; only the first ones are listed.
    const auto refused = StudentCsvReader::read(repeat("1,,남\n", 500) + "2,나,여\n");
    EXPECT_EQ(refused.refusedRows, 500);
    // Has to be an ASSERT, since the next line calls back(), which is undefined on an empty
    // vector.
    ASSERT_EQ(refused.refusals.size(), StudentRosterReader::MaxListedRefusals);
    EXPECT_EQ(refused.refusals.back().line, static_cast<int>(StudentRosterReader::MaxListedRefusals));
    EXPECT_EQ(refused.list.studentCount(), 1);

    // Every line opens a quote that the next line's quote closes badly: each is refused on
    // its own line and the row after them all still comes through.
    const auto quotes = StudentCsvReader::read(repeat("\"x\n", 400000) + "1,가,남\n");
    // The large count would make it very slow to search the rest of the text again for each open
    // quote. After the first broken quote, quoted fields may no longer run past their line, which
    // keeps the work in proportion to the text.
    EXPECT_EQ(quotes.refusedRows, 400000);
    EXPECT_EQ(quotes.list.studentCount(), 1);
}

TEST(CsvRecordReader, SplitsRecordsAsSpreadsheetsWriteThem)
{
    struct Expected {
        int line;
        std::vector<std::string> fields;
        bool broken = false;
    };
    struct Case {
        const char* what;
        std::string text;
        std::vector<Expected> records;
    };
    const Case cases[] = {
        {"CR LF, LF and lone CR", "a,b\r\nc\nd,\re", {{1, {"a", "b"}}, {2, {"c"}}, {3, {"d", ""}}, {4, {"e"}}}},
        {"no record after the last line end", "a\n\n", {{1, {"a"}}, {2, {""}}}},
        {"quotes", "\"a,b\",\"c\"\"d\",\"\"", {{1, {"a,b", "c\"d", ""}}}},
        {"line ends inside quotes are content", "\"a\r\nb\",c\nd", {{1, {"a\r\nb", "c"}}, {3, {"d"}}}},
        {"a quote inside a field is a character", "a\"b,\"c\"d\n", {{1, {"a\"b", "cd"}}}},
        {"an unclosed quote gives up its line only", "1,\"a\n2,b", {{1, {"1"}, true}, {2, {"2", "b"}}}},
        {"a quote closed lines later by the next field's quote",
         "1,\"a\n2,b\n3,\"c\"\n",
         {{1, {"1"}, true}, {2, {"2", "b"}}, {3, {"3", "c"}}}},
        {"after a broken quote, quoted fields end with their line",
         "\"x\n\"a\nb\"\n",
         {{1, {}, true}, {2, {}, true}, {3, {"b\""}}}},
    };
    for (const auto& c : cases) {
        // The last argument limits the bytes kept of a field; 100 is more than any text here
        // needs.
        CsvRecordReader reader(c.text, ',', 100);
        std::vector<Expected> records;
        while (const auto record = reader.next())
            records.push_back({record->line, record->fields, record->brokenQuote});
        // Stops the test on a mismatch, because the loop below uses one index for both vectors.
        ASSERT_EQ(records.size(), c.records.size()) << c.what;
        for (std::size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(records[i].line, c.records[i].line) << c.what << " #" << i;
            EXPECT_EQ(records[i].fields, c.records[i].fields) << c.what << " #" << i;
            EXPECT_EQ(records[i].broken, c.records[i].broken) << c.what << " #" << i;
        }
    }
}

TEST(CsvRecordReader, KeepsBoundedFieldsAndFields)
{
    // One long field, 200 short ones and the empty field after the last comma make 202 fields.
    const std::string text = std::string(5000, 'a') + "," + repeat("x,", 200) + "\n";
    CsvRecordReader reader(text, ',', 10);
    const auto record = reader.next();
    ASSERT_TRUE(record);
    ASSERT_EQ(record->fields.size(), CsvRecordReader::MaxFields);
    // One byte more than the limit of 10 is kept, so a field that was cut still shows as longer
    // than allowed.
    EXPECT_EQ(record->fields[0], std::string(11, 'a'));
    // The fields beyond MaxFields are consumed with their record and do not come back as a second
    // one.
    EXPECT_FALSE(reader.next());
}

TEST(CsvRecordReader, DetectsTheSeparatorOfTheFirstLine)
{
    // The most frequent candidate outside quotes wins: in "a\tb,c\tb" two tabs beat one comma. A
    // tie such as "a;b,c", or no separator at all, gives the comma. Only the first record counts,
    // but it may cross a line end inside quotes, as the last case shows.
    const std::pair<const char*, char> cases[] = {
        {"a,b,c\n", ','},          {"a;b;c\n", ';'},         {"a\tb\tc\n", '\t'}, {"a\tb,c\tb\n", '\t'},
        {"\"a;b;c\",d\n", ','},    {"name\nx;y;z;w\n", ','}, {"a;b,c\n", ','},    {"", ','},
        {"\"a\nb;c\";d;e\n", ';'},
    };
    for (const auto& [text, separator] : cases)
        EXPECT_EQ(CsvRecordReader::detectSeparator(text), separator) << text;
}

TEST(StudentCsvWriter, WritesUtf8WithBomAndAHeader)
{
    const StudentList list = listOf({{"1", "김민준", "남자", "안경, 왼쪽"}, {"2", "이서연 \"연\"", "여자", ""}});
    // Only cells with a comma or a quote are quoted here, and inner quotes are doubled. The
    // Position column is not written, and an empty note still leaves its comma, so each line has
    // four fields.
    EXPECT_EQ(StudentCsvWriter::write(list),
              "\xEF\xBB\xBF"
              "번호,이름,성별,비고\r\n"
              "1,김민준,남자,\"안경, 왼쪽\"\r\n"
              "2,\"이서연 \"\"연\"\"\",여자,\r\n");
}

TEST(StudentCsvWriter, ReadsBackAsTheSameList)
{
    // The last student's empty number must come back empty: numbers are made up only when the file
    // has no number column. The tab inside a note must not sway the choice of separator.
    const StudentList list = listOf({{"1", "김민준", "남자", "a,b"},
                                     {"2", "O'Neil \"Jo\"", "여자", ""},
                                     {"30", "x", "", "tab\there"},
                                     {"", "빈 번호", "기타", "메모"}});
    const auto result = StudentCsvReader::read(StudentCsvWriter::write(list));
    EXPECT_TRUE(result.hasHeader);
    EXPECT_TRUE(result.refusals.empty());
    EXPECT_EQ(result.list, list);
}

TEST(StudentCsvWriter, FormulaCellsAreProtectedAndReadBackAsTheyWere)
{
    // The last row has texts that already begin with an apostrophe, the same character the writer
    // puts in front of formulas.
    const StudentList list = listOf({{"1", "=HYPERLINK(\"http://x\",\"y\")", "남자", "-3"},
                                     {"2", "@이서연", "여자", "+82"},
                                     {"3", "'=이미", "남자", "'그대로"}});
    const std::string csv = StudentCsvWriter::write(list);
    // An apostrophe goes before a cell that starts with =, +, - or @, and also before one that
    // starts with an apostrophe and such a sign. So '=이미 is written as ''=이미 and loses just one on
    // reading, while '그대로 is left alone both ways.
    EXPECT_EQ(csv,
              "\xEF\xBB\xBF"
              "번호,이름,성별,비고\r\n"
              "1,\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\",남자,'-3\r\n"
              "2,'@이서연,여자,'+82\r\n"
              "3,''=이미,남자,'그대로\r\n");
    const auto result = StudentCsvReader::read(csv);
    EXPECT_TRUE(result.refusals.empty());
    EXPECT_EQ(result.list, list);
}

TEST(StudentCsvWriter, SaveIsAtomicAndReportsFailure)
{
    const auto folder = std::filesystem::temp_directory_path() / "student_csv_writer_test";
    // The folder name is fixed, so files left by an interrupted run are removed first.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "roster.csv").string();
    const StudentList list = listOf({{"1", "가", "남자", ""}});

    EXPECT_TRUE(StudentCsvWriter::save(path, list));
    EXPECT_EQ(readFileBytes(path), StudentCsvWriter::write(list));
    // The parent folder does not exist and save does not create it, which makes the write fail
    // without depending on file permissions.
    const auto failed = StudentCsvWriter::save((folder / "missing" / "roster.csv").string(), list);
    EXPECT_FALSE(failed);
    EXPECT_FALSE(failed.message.empty());
    // Reached after failed checks too, since EXPECT does not leave the test.
    std::filesystem::remove_all(folder);
}
