/*
 * Presents a student list it doesn't own as a flat Qt table and carries out the changes to it.
 * Each changing method pairs the list operation with the Qt signals that tell attached views what
 * to fetch again. List rows count from 1 because row 0 holds the headers, so each crossing to a
 * model row shifts by one.
 */
#include "ui/StudentTableModel.h"

#include "ui/GuiTools.h"

#include <algorithm>

namespace kelvora {

StudentTableModel::StudentTableModel(StudentList& list, QObject* parent) : QAbstractTableModel(parent), list_(list) { }

int StudentTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells in a flat table have no children.
    return parent.isValid() ? 0 : list_.studentCount();
}

int StudentTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : list_.columnCount();
}

QVariant StudentTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const QString cell = QString::fromUtf8(list_.cell(index.row() + 1, index.column()));
    return role == Qt::ToolTipRole ? gui::plainToolTip(cell) : cell;
}

QVariant StudentTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The row gutter carries no text: it is the grip for dragging and sizing rows.
    if (orientation == Qt::Vertical)
        return role == Qt::ToolTipRole ? QVariant(QStringLiteral("끌어서 학생의 순서를 바꿀 수 있습니다."))
                                       : QVariant();
    if (role != Qt::DisplayRole)
        return {};
    return QString::fromUtf8(list_.cell(0, section));
}

void StudentTableModel::setCell(int row, int column, std::string value)
{
    // An unchanged value ends here, so views get no needless signal.
    if (list_.cell(row, column) == value)
        return;
    list_.setCell(row, column, std::move(value));
    // Row 0 has no model index, as it would be row -1; views learn of a new caption through the
    // header signal.
    if (row == 0) {
        emit headerDataChanged(Qt::Horizontal, column, column);
        return;
    }
    const QModelIndex changed = index(row - 1, column);
    emit dataChanged(changed, changed);
}

void StudentTableModel::appendStudent()
{
    // The count before the insert is the new model row: 23 students fill rows 0 to 22, the next
    // becomes 23. Qt needs the begin call before the list changes.
    const int row = list_.studentCount();
    beginInsertRows({}, row, row);
    list_.appendRow();
    endInsertRows();
}

void StudentTableModel::removeStudent(int row)
{
    // Row 0 is refused, so the headers can't be deleted.
    if (row < 1 || row >= list_.rowCount())
        return;
    beginRemoveRows({}, row - 1, row - 1);
    list_.removeRow(row);
    endRemoveRows();
}

void StudentTableModel::moveStudent(int from, int to)
{
    const int last = list_.studentCount();
    if (from < 1 || from > last || to < 1 || to > last || from == to)
        return;
    // The grid keeps its rows (and their heights); only the contents between the two
    // places shift.
    list_.moveRow(from, to);
    // Moving student 5 to position 2 shifts everyone between, so model rows 1 to 4 are announced
    // across all columns.
    emit dataChanged(index(std::min(from, to) - 1, 0), index(std::max(from, to) - 1, list_.columnCount() - 1));
}

void StudentTableModel::renumber()
{
    list_.renumber();
    // An empty list has no last row to build an index from.
    if (list_.studentCount() > 0)
        emit dataChanged(index(0, StudentList::Position), index(list_.studentCount() - 1, StudentList::Position));
}

void StudentTableModel::replace(StudentList list)
{
    // The new list may differ in size, so a reset makes views drop their old indexes and read
    // everything again.
    beginResetModel();
    list_ = std::move(list);
    endResetModel();
}

} // namespace kelvora
