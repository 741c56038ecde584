/*
 * Lays out the auto shuffle's strip by fixed coordinates: animation and caption at the left, then
 * three buttons that are handed out through getters and connected by whoever uses the panel.
 */
#include "seatswap/ShufflePanel.h"

#include <QLabel>
#include <QMovie>
#include <QPushButton>

namespace kelvora {

ShufflePanel::ShufflePanel(const QString& picturePath, QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("RandAll"));
    setFixedSize(Width, Height);
    setAutoFillBackground(true);
    // The selector names this panel, so the border is not inherited by the labels and buttons
    // inside it.
    setStyleSheet(QStringLiteral("#RandAll { background: white; border: 1px solid #9a9a9a; }"));

    auto* picture = new QLabel(this);
    picture->setGeometry(8, 4, 64, 52);
    // The panel is the parent because a QLabel does not own its movie.
    auto* movie = new QMovie(picturePath, QByteArray(), this);
    movie->setScaledSize(QSize(64, 52));
    picture->setMovie(movie);
    movie->start();
    auto* caption = new QLabel(QStringLiteral("자동 뒤섞기"), this);
    caption->setGeometry(2, 58, 76, 18);
    caption->setAlignment(Qt::AlignCenter);
    caption->setStyleSheet(QStringLiteral("color: #c03030; font-weight: bold;"));

    QFont large = font();
    large.setPixelSize(22);
    large.setBold(true);
    shuffle_ = new QPushButton(QStringLiteral("뒤섞기!"), this);
    shuffle_->setObjectName(QStringLiteral("RandAll_shuffle"));
    shuffle_->setGeometry(96, 10, 240, 60);
    shuffle_->setFont(large);
    hide_ = new QPushButton(QStringLiteral("화면 가리기"), this);
    hide_->setObjectName(QStringLiteral("RandAll_hide"));
    hide_->setGeometry(348, 22, 120, 36);
    confirm_ = new QPushButton(QStringLiteral("결과 확정!"), this);
    confirm_->setObjectName(QStringLiteral("RandAll_confirm"));
    // Ends at x = 484 + 260 = 744, 12 px short of Width.
    confirm_->setGeometry(484, 10, 260, 60);
    confirm_->setFont(large);
}

} // namespace kelvora
