#include "ui/ClockLabel.h"

namespace kelvora {

ClockLabel::ClockLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    // A tick a second keeps the shown minute at most a second late.
    connect(&timer_, &QTimer::timeout, this, &ClockLabel::refresh);
    timer_.start(1000);
    refresh();
}

QString ClockLabel::clockText(const QTime& time)
{
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return (time.hour() < 12 ? QStringLiteral("오전 ") : QStringLiteral("오후 ")) + QString::number(hour) +
        QLatin1Char(':') + QStringLiteral("%1").arg(time.minute(), 2, 10, QLatin1Char('0'));
}

void ClockLabel::refresh()
{
    setText(clockText(QTime::currentTime()));
}

} // namespace kelvora
