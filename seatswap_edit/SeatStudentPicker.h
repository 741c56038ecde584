#pragma once

#include "core/SeatGrid.h"
#include "core/StudentList.h"

#include <QGroupBox>

#include <vector>

class QCheckBox;
class QPushButton;
class QTableWidget;

namespace kelvora {

// "학생 목록" of the seat layout editor: a read-only copy of the student list, by default
// only the students without a seat, from which a double click places a student on the
// selected seat; and "순서대로 자동 지정".
class SeatStudentPicker : public QGroupBox {
    Q_OBJECT

public:
    explicit SeatStudentPicker(QWidget* parent = nullptr);

    // Copies the list; with "지정 안된 학생만 보기" checked, leaves out every student seated
    // on any cell, and when that leaves nobody, unchecks the box and shows everyone.
    void showStudents(const StudentList& students, const SeatGrid& grid);
    // Copies the whole list, whatever the box says, and leaves the box as it is.
    void showAllStudents(const StudentList& students);
    // The list position of a shown row: its place in the list, whatever column 0 says.
    int positionOfRow(int row) const;
    int rowCount() const { return static_cast<int>(positions_.size()); }
    QTableWidget* table() const { return table_; }
    QCheckBox* unseatedOnly() const { return unseatedOnly_; }

signals:
    void studentChosen(int position);
    void autoPlaceRequested();
    void filterChanged();

private:
    void fill(const StudentList& students);

    QTableWidget* table_;
    QCheckBox* unseatedOnly_;
    QPushButton* autoPlace_;
    std::vector<int> positions_;
};

} // namespace kelvora
