#pragma once

#include "core/DutyList.h"

#include <QAbstractTableModel>

#include <functional>
#include <string>

namespace kelvora {

// Shows a duty list in a grid: one grid row per duty (duty row r is grid row r - 1), the
// list's row 0 as the column headers. Every change to the list goes through here so that
// the grid keeps up with it.
class DutyTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit DutyTableModel(QObject* parent = nullptr);

    const DutyList& duties() const { return duties_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Rows are duty rows (1 = first duty).
    void setCell(int row, int column, std::string value);
    void replace(DutyList duties);
    // Changes the list in any way: rows may come and go.
    void change(const std::function<void(DutyList&)>& edit);

private:
    DutyList duties_;
};

} // namespace kelvora
