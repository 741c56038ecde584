#pragma once

#include "core/SeatGrid.h"

#include <QWidget>

namespace kelvora {

// A small picture of a theme, painted from the cells the theme itself lays out: the front
// label and every seat the theme makes, so the teacher sees the classroom before choosing.
class SeatThemePreview : public QWidget {
    Q_OBJECT

public:
    static constexpr int Width = 180;
    static constexpr int Height = 150;

    explicit SeatThemePreview(QWidget* parent = nullptr);

    // theme -1 shows an empty classroom.
    void showTheme(int theme, int seatsPerGroupRow, int rows, int frontBlankRow);
    const SeatGrid& grid() const { return grid_; }
    // Where a cell is drawn; empty for a cell the theme leaves out.
    QRect cellRect(int cell) const;
    QRect frontLabelRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int pitch() const;

    SeatGrid grid_;
    bool themed_ = false;
};

} // namespace kelvora
