#pragma once

#include "core/StudentList.h"

#include <QAbstractTableModel>

#include <string>

namespace kelvora {

// Shows a student list in a grid: one grid row per student (list row r is grid row r - 1),
// the list's row 0 as the column headers. Every change to the list goes through here so
// that the grid keeps up with it.
class StudentTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit StudentTableModel(StudentList& list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Rows are list rows (1 = first student).
    void setCell(int row, int column, std::string value);
    void appendStudent();
    void removeStudent(int row);
    void moveStudent(int from, int to);
    void renumber();
    void replace(StudentList list);

private:
    StudentList& list_;
};

} // namespace kelvora
