#pragma once

#include "core/CivilDate.h"

namespace kelvora {

// Where a window learns today's date. Programs pass the system's; tests a fixed date, so a
// run across midnight gives the same result.
class DateSource {
public:
    virtual ~DateSource() = default;
    virtual CivilDate today() const = 0;
};

class SystemDateSource : public DateSource {
public:
    CivilDate today() const override { return CivilDate::today(); }
};

class FixedDateSource : public DateSource {
public:
    explicit FixedDateSource(CivilDate date) : date_(date) { }
    CivilDate today() const override { return date_; }
    void setToday(CivilDate date) { date_ = date; }

private:
    CivilDate date_;
};

} // namespace kelvora
