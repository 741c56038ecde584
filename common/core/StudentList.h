#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

// The class roster: a table of text cells. Row 0 is the header; rows 1..n are the
// students, identified everywhere by their row number (the list position).
class StudentList {
public:
    enum Column { Position = 0, Number = 1, Name = 2, Gender = 3, Note = 4 };
    static constexpr int Columns = 5;
    static constexpr const char* Boy = "남자";
    static constexpr const char* Girl = "여자";

    struct Counts {
        int students = 0;
        int boys = 0;
        int girls = 0;
    };

    // An empty table of the given size.
    StudentList(int rows = 0, int columns = 0);

    // Header row and one student numbered 1, a boy, as a new document starts.
    static StudentList newDocument();
    static std::vector<std::string> header();

    int rowCount() const { return rows_; }
    int columnCount() const { return columns_; }
    int studentCount() const { return rowCount() > 0 ? rowCount() - 1 : 0; }

    // Out-of-range cells read as empty and ignore writes.
    const std::string& cell(int row, int column) const;
    void setCell(int row, int column, std::string value);
    // A copy of one row's cells; throws for a row that does not exist.
    std::vector<std::string> row(int row) const;

    void resize(int rows, int columns);
    // Room for the first `cells` cells, as a reader that knows how many its bytes can fill.
    void reserve(std::size_t cells) { cells_.reserve(cells); }
    void clearCells();
    void appendRow();
    void removeRow(int row);
    void moveRow(int from, int to);
    // Column 0 of every student row becomes its list position, "1".."n".
    void renumber();

    Counts counts() const;

    // Same shape and same cells, however they are held.
    bool operator==(const StudentList& other) const;

private:
    std::size_t at(int row, int column) const
    {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column);
    }

    // Row by row in one block, up to the last cell that was given a text: the empty cells
    // after it are not held, so a table announced bigger than its text costs nothing.
    std::vector<std::string> cells_;
    int rows_ = 0;
    int columns_ = 0;
};

} // namespace kelvora
