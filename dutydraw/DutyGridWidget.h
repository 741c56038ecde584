#pragma once

#include "core/DutyList.h"

#include <QWidget>

namespace kelvora {

// The presentation's duty grid: the header row and one row per duty, painted in one
// widget so that the grid can close and open every 30 ms without falling behind. While
// input is enabled the wheel scrolls it and a click selects a row.
class DutyGridWidget : public QWidget {
    Q_OBJECT

public:
    static constexpr int RowHeight = 20;
    static constexpr int ColumnWidths[DutyList::Columns] = {200, 90, 80};

    explicit DutyGridWidget(QWidget* parent = nullptr);

    void setDuties(const DutyList& duties);
    const DutyList& duties() const { return duties_; }

    // Selects duty row `row` (1 = first duty) and scrolls so that it is the top row.
    void selectAsTop(int row);
    int selectedRow() const { return selected_; }
    int topRow() const { return top_; }
    void setInputEnabled(bool enabled) { inputEnabled_ = enabled; }
    bool inputEnabled() const { return inputEnabled_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int visibleRows() const;
    void scrollTo(int top);

    DutyList duties_;
    int selected_ = 1;
    int top_ = 1;
    bool inputEnabled_ = false;
};

} // namespace kelvora
