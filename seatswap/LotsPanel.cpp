/*
 * Holds thirty clickable lots and lays some of them out at random. The lots are created once,
 * hidden, and reused; scatter moves and shows them, and a press travels from the label's signal to
 * the panel's lotClicked signal. Lot numbers run from 1, array places from 0.
 */
#include "seatswap/LotsPanel.h"

#include <QMouseEvent>
#include <QPixmap>

#include <algorithm>

namespace kelvora {

LotLabel::LotLabel(int number, QWidget* parent) : QLabel(parent), number_(number)
{
    // Padded to two digits: lot 7 is named "I07".
    setObjectName(QStringLiteral("I%1").arg(number, 2, 10, QLatin1Char('0')));
    setFixedSize(Width, Height);
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("background: #fff6d8; border: 1px solid #d0b060;"));
}

void LotLabel::mousePressEvent(QMouseEvent* event)
{
    // Accepting the press keeps it from going on to the panel beneath. Any mouse button counts.
    event->accept();
    emit clicked(number_);
}

LotsPanel::LotsPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Tag_tags"));
    setFixedSize(Width, Height);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("#Tag_tags { background: white; border: 1px solid #9a9a9a; }"));
    auto* title = new QLabel(QStringLiteral("제비 하나를 선택해 주세요~!"), this);
    title->setObjectName(QStringLiteral("Tag_title"));
    title->setGeometry(0, 0, Width, 24);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("background: #3050a0; color: white; font-weight: bold;"));
    for (int j = 1; j <= LotCount; ++j) {
        auto* lot = new LotLabel(j, this);
        lot->hide();
        connect(lot, &LotLabel::clicked, this, &LotsPanel::lotClicked);
        lots_[static_cast<std::size_t>(j - 1)] = lot;
    }
}

void LotsPanel::setLotPicture(int lot, const QString& path)
{
    QPixmap picture(path);
    LotLabel* label = this->lot(lot);
    // Without a readable picture the lot shows its number instead.
    if (picture.isNull()) {
        label->setPixmap(QPixmap());
        label->setText(QString::number(lot));
        return;
    }
    // Fits the picture inside 48x60 without distortion: one of 96x60 becomes 48x30.
    label->setPixmap(picture.scaled(label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void LotsPanel::scatter(int count, RunnerRandom& random)
{
    const int shown = std::clamp(count, 0, LotCount);
    // Never a pick from nothing, however small the panel or large the lot.
    const int leftRange = std::max(1, width() - lot(1)->width());
    const int topRange = std::max(1, height() - lot(1)->height());
    for (int j = 1; j <= LotCount; ++j) {
        LotLabel* label = lot(j);
        if (j > shown) {
            label->hide();
            continue;
        }
        // Each shown lot takes two picks, left before top, and a hidden one takes none. Another
        // order would change where a given random stream puts the lots.
        const int left = random.pick(leftRange);
        const int top = random.pick(topRange);
        label->move(left, top);
        label->show();
        // Higher numbers end up on top where lots overlap.
        label->raise();
    }
}

} // namespace kelvora
