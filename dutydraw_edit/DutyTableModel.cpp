/*
 * Lets a Qt view show a DutyList and tells it about changes. setCell() reports one changed cell,
 * which leaves the view's selection alone. replace() and change() wrap their work in a model
 * reset, after which a view has lost its selection and current row, so the caller has to set them
 * again.
 */
#include "dutydraw_edit/DutyTableModel.h"

#include "ui/GuiTools.h"

namespace kelvora {

DutyTableModel::DutyTableModel(QObject* parent) : QAbstractTableModel(parent), duties_(DutyList::newDocument()) { }

int DutyTableModel::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows, so a valid parent gets 0.
    return parent.isValid() ? 0 : duties_.dutyCount();
}

int DutyTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : duties_.columnCount();
}

QVariant DutyTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    // Grid row 0 is duty row 1, because the list keeps its column heads in row 0.
    const QString cell = QString::fromStdString(duties_.cell(index.row() + 1, index.column()));
    return role == Qt::ToolTipRole ? gui::plainToolTip(cell) : cell;
}

QVariant DutyTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return QString::fromStdString(duties_.cell(0, section));
}

void DutyTableModel::setCell(int row, int column, std::string value)
{
    duties_.setCell(row, column, std::move(value));
    const QModelIndex changed = index(row - 1, column);
    emit dataChanged(changed, changed);
}

void DutyTableModel::replace(DutyList duties)
{
    beginResetModel();
    duties_ = std::move(duties);
    endResetModel();
}

void DutyTableModel::change(const std::function<void(DutyList&)>& edit)
{
    // Row counts may change inside `edit`, so it has to run between the two reset calls.
    beginResetModel();
    edit(duties_);
    endResetModel();
}

} // namespace kelvora
