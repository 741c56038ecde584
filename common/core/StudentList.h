#pragma once

#include "core/BulkAllocator.h"

#include <algorithm>
#include <cstdint>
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
    // The most text the cells hold together: a cell is found by a 32-bit offset.
    static constexpr std::size_t MaxTextBytes = UINT32_MAX;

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

    // Out-of-range cells read as empty and ignore writes. The text stays valid until the
    // list is next changed.
    std::string_view cell(int row, int column) const;
    // Throws std::length_error when the cells would hold more than MaxTextBytes.
    void setCell(int row, int column, std::string_view value);
    // A copy of one row's cells; throws for a row that does not exist.
    std::vector<std::string> row(int row) const;

    void resize(int rows, int columns);
    // Room for the first `cells` cells, as a reader that knows how many its bytes can fill.
    void reserve(std::size_t cells) { cells_.reserve(cells); }
    // Room for `bytes` of cell text.
    void reserveText(std::size_t bytes) { text_.reserve(bytes); }
    void clearCells();
    void appendRow();
    void removeRow(int row);
    void moveRow(int from, int to);
    // Column 0 of every student row becomes its list position, "1".."n".
    void renumber();

    Counts counts() const;

    class Filler;

    // Same shape and same cells, however they are held.
    bool operator==(const StudentList& other) const;

private:
    // Where a cell's text stands in text_.
    struct Span {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };

    std::size_t at(int row, int column) const
    {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column);
    }
    std::size_t cellCount() const { return at(rows_, 0); }
    std::string_view textOf(Span span) const
    {
        return span.length == 0 ? std::string_view() : std::string_view(text_.data() + span.offset, span.length);
    }
    // Drops `length` bytes of cells that no longer use them; packs the text when most of it
    // is unused.
    void release(std::size_t length);
    void compact();
    [[noreturn]] static void throwTooLarge();

    // Row by row in one block, up to the last cell that was given a text: the empty cells
    // after it are not held, so a table announced bigger than its text costs nothing. The
    // texts stand in one buffer, so a short cell costs its bytes and one span; an edit
    // appends the new text and leaves the old one unused until the buffer is packed.
    std::vector<Span, BulkAllocator<Span>> cells_;
    std::vector<char, BulkAllocator<char>> text_;
    // Bytes of text_ no cell uses.
    std::size_t unused_ = 0;
    int rows_ = 0;
    int columns_ = 0;
};

// Fills a list in order, cell after cell, as a reader does: each text is written straight
// into the list's buffer, which grows a stretch at a time and is settled once, when the
// filler goes. Until then nothing else changes the list.
class StudentList::Filler {
public:
    explicit Filler(StudentList& list) : list_(list), used_(list.text_.size()), cellCount_(list.cellCount()) { }
    ~Filler() { list_.text_.resize(used_); }
    Filler(const Filler&) = delete;
    Filler& operator=(const Filler&) = delete;

    // The cell after the last one held gets the text `write(char* out)` puts at `out`, at
    // most `maxBytes`, and returns the length of. False, with nothing kept, once every
    // cell of the table is held. Throws std::length_error when the cells would hold more
    // than MaxTextBytes.
    template <typename Write> bool append(std::size_t maxBytes, Write&& write)
    {
        if (list_.cells_.size() >= cellCount_)
            return false;
        if (list_.text_.size() - used_ < maxBytes)
            makeRoom(maxBytes);
        const std::size_t length = write(list_.text_.data() + used_);
        list_.cells_.push_back(length == 0 ? Span {}
                                           : Span {static_cast<std::uint32_t>(used_), static_cast<std::uint32_t>(length)});
        used_ += length;
        return true;
    }

private:
    void makeRoom(std::size_t bytes);

    StudentList& list_;
    // Bytes of the list's text in use; what stands after them is room not yet written.
    std::size_t used_;
    std::size_t cellCount_;
};

} // namespace kelvora
