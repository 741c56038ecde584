#include "ui/TitleStrip.h"

#include <QLabel>

#include <algorithm>

namespace kelvora {

TitleStrip::TitleStrip(QWidget* parent) : QWidget(parent), label_(new QLabel(this))
{
    label_->setTextFormat(Qt::PlainText);
    label_->move(Margin, 0);
    // Coarse timers may fire early, which would shorten the rests.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &TitleStrip::step);
    timer_.start(FirstStepMs);
}

void TitleStrip::setText(const QString& text)
{
    label_->setText(text);
    label_->adjustSize();
    label_->move(Margin, (height() - label_->height()) / 2);
    movingRight_ = true;
    resting_ = false;
    if (timer_.interval() == RestMs)
        timer_.start(StepMs);
}

QString TitleStrip::text() const
{
    return label_->text();
}

int TitleStrip::nameLeft() const
{
    return label_->x();
}

// The two places are left 5 and width - name width - 5; for a long name the second is
// negative, so the right-hand place is the larger of the two.
int TitleStrip::rightPlace() const
{
    return std::max(Margin, width() - label_->width() - Margin);
}

int TitleStrip::leftPlace() const
{
    return std::min(Margin, width() - label_->width() - Margin);
}

void TitleStrip::step()
{
    if (resting_) {
        resting_ = false;
        movingRight_ = !movingRight_;
    }
    const int target = movingRight_ ? rightPlace() : leftPlace();
    int x = label_->x();
    if (x != target)
        x += x < target ? 1 : -1;
    label_->move(x, label_->y());
    if (x == target) {
        resting_ = true;
        timer_.start(RestMs);
    } else if (timer_.interval() != StepMs) {
        timer_.start(StepMs);
    }
}

void TitleStrip::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    label_->move(label_->x(), (height() - label_->height()) / 2);
}

} // namespace kelvora
