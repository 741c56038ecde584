#pragma once

#include "core/CivilDate.h"

#include <QLabel>

namespace kelvora {

// The runners' top bar date, "2009년 01월 01일".
class DateLabel : public QLabel {
    Q_OBJECT

public:
    explicit DateLabel(QWidget* parent = nullptr);

    // Runners pass their DateSource's today(), so tests fix the date.
    void showDate(const CivilDate& date);
};

} // namespace kelvora
