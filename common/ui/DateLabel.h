#pragma once

#include "core/CivilDate.h"

#include <QLabel>

namespace kelvora {

// The runners' top bar date, "2009년 01월 01일".
class DateLabel : public QLabel {
    Q_OBJECT

public:
    explicit DateLabel(QWidget* parent = nullptr);

    void showDate(const CivilDate& date);
    void showToday() { showDate(CivilDate::today()); }
};

} // namespace kelvora
