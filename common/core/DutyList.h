#pragma once

#include "core/StudentList.h"

#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

// The duties of a duty draw: a table of text cells. Row 0 is the header; every later row
// is one duty with its name, the assigned student's name and the student's list position
// as text ("0" for nobody).
class DutyList {
public:
    enum Column { Duty = 0, Student = 1, StudentNo = 2 };
    static constexpr int Columns = 3;
    static constexpr const char* Nobody = "(없음)";

    // An empty table of the given size.
    DutyList(int rows = 0, int columns = 0);

    // Header row and one unnamed duty held by nobody, as a new document starts.
    static DutyList newDocument();
    static std::vector<std::string> header();

    int rowCount() const { return static_cast<int>(rows_.size()); }
    int columnCount() const { return columns_; }
    int dutyCount() const { return rowCount() > 0 ? rowCount() - 1 : 0; }

    // Out-of-range cells read as empty and ignore writes.
    const std::string& cell(int row, int column) const;
    void setCell(int row, int column, std::string value);
    const std::vector<std::string>& row(int row) const { return rows_.at(static_cast<std::size_t>(row)); }

    void resize(int rows, int columns);
    void appendRow();

    // The editor's view of who holds what: column 1 becomes the name of the student whose
    // list position column 2 holds, and a duty whose student is not in the list (or whose
    // number is negative) goes back to nobody.
    void rebuildStudents(const StudentList& students);

    // The "@danglist@" content line: the same block form as the student list (ten header
    // fields, row and column counts, every cell), CP949, no line end.
    std::string block(int version) const;
    // Reads a block into this table with the student list block's limits; returns the
    // block's version. The table takes the block's size and cells.
    int readBlock(std::string_view bytes);

    bool operator==(const DutyList&) const = default;

private:
    std::vector<std::vector<std::string>> rows_;
    int columns_ = 0;
};

} // namespace kelvora
