#pragma once

#include "core/RunnerRandom.h"

#include <QFrame>
#include <QLabel>

#include <array>

namespace kelvora {

// One paper lot of the lots panel: a picture that takes a click.
class LotLabel : public QLabel {
    Q_OBJECT

public:
    // Lots keep this size whatever their picture, so a missing picture still leaves
    // something to click.
    static constexpr int Width = 48;
    static constexpr int Height = 60;

    LotLabel(int number, QWidget* parent);
    int number() const { return number_; }

signals:
    void clicked(int number);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    int number_;
};

// "Tag_tags": the 545x393 panel over which the lots I01..I30 are scattered for each
// student of the lot drawing.
class LotsPanel : public QFrame {
    Q_OBJECT

public:
    static constexpr int Width = 545;
    static constexpr int Height = 393;
    static constexpr int LotCount = 30;

    explicit LotsPanel(QWidget* parent = nullptr);

    // Lot j (1..30) shows the picture file; a file that cannot be read leaves a plain lot.
    void setLotPicture(int lot, const QString& path);
    // Shows lots 1..count (at most 30) at random places, hides the rest.
    void scatter(int count, RunnerRandom& random);
    LotLabel* lot(int number) const { return lots_[static_cast<std::size_t>(number - 1)]; }

signals:
    void lotClicked(int number);

private:
    std::array<LotLabel*, LotCount> lots_ {};
};

} // namespace kelvora
