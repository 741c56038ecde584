#pragma once

#include "core/CivilDate.h"
#include "core/StudentList.h"

#include <string>
#include <string_view>

namespace kelvora {

// Builds the bytes of a section file: CR LF after every line, "@end@" last with no line
// end. Text values arrive as UTF-8 and are written as CP949.
class SectionFileWriter {
public:
    // "@name@" and its line end; pass the marker with its "@"s.
    void marker(std::string_view marker);
    // A one-value text line.
    void textLine(std::string_view utf8);
    // Bytes already in their file form, followed by a line end.
    void rawLine(std::string_view bytes);
    // "@version@" and "@studentlist@", the head of every activity file.
    void versionAndStudents(int version, const StudentList& students);

    // "@lastmodify@", "@lastseat@" and "@information@", then "@end@": the whole file.
    // A line end in the description would end its line early, so it becomes a blank.
    std::string finishWithFileInformation(const CivilDate& lastModified, std::string_view description);

    // The whole file, closed with "@end@".
    std::string finish();

private:
    std::string bytes_;
};

// Builds one field line: every value followed by ";".
class FieldLine {
public:
    FieldLine& add(int value);
    FieldLine& add(std::string_view utf8);
    FieldLine& addFlag(bool value) { return add(value ? 1 : 0); }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

} // namespace kelvora
