/*
 * Collects a section file in one buffer, which finish() closes and moves out, so one writer object
 * builds one file. Text is converted to CP949 on the way in, with losses where it has no match,
 * while markers, numbers and ready-made blocks go in as they are. FieldLine builds the bytes of a
 * line of values separately.
 */
#include "core/SectionFileWriter.h"

#include "core/Cp949.h"
#include "core/StudentListBlock.h"

#include <algorithm>

namespace kelvora {

void SectionFileWriter::marker(std::string_view marker)
{
    rawLine(marker);
}

void SectionFileWriter::textLine(std::string_view utf8)
{
    rawLine(cp949::fromUtf8Lossy(utf8));
}

void SectionFileWriter::rawLine(std::string_view bytes)
{
    bytes_ += bytes;
    bytes_ += "\r\n";
}

void SectionFileWriter::versionAndStudents(int version, const StudentList& students)
{
    marker("@version@");
    rawLine(std::to_string(version));
    marker("@studentlist@");
    rawLine(StudentListBlock::write(students, version));
}

std::string SectionFileWriter::finishWithFileInformation(const CivilDate& lastModified, std::string_view description)
{
    marker("@lastmodify@");
    rawLine(lastModified.stored());
    marker("@lastseat@");
    rawLine("none");
    marker("@information@");
    std::string line(description);
    // Replaces byte by byte, so a CR LF becomes two blanks.
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    textLine(line);
    return finish();
}

std::string SectionFileWriter::finish()
{
    bytes_ += "@end@";
    // The buffer is moved away; nothing may be added after this.
    return std::move(bytes_);
}

FieldLine& FieldLine::add(int value)
{
    bytes_ += std::to_string(value);
    bytes_ += ';';
    return *this;
}

FieldLine& FieldLine::add(std::string_view utf8)
{
    bytes_ += cp949::fromUtf8Lossy(utf8);
    bytes_ += ';';
    return *this;
}

} // namespace kelvora
