#pragma once

#include <QLabel>
#include <QTime>
#include <QTimer>

namespace kelvora {

// The runners' top bar clock: hours and minutes in 12-hour form, "오후 3:07".
class ClockLabel : public QLabel {
    Q_OBJECT

public:
    explicit ClockLabel(QWidget* parent = nullptr);

    static QString clockText(const QTime& time);
    void refresh();

private:
    QTimer timer_;
};

} // namespace kelvora
