#pragma once

#include "core/SeatGrid.h"
#include "core/SeatingRuleList.h"
#include "core/StudentList.h"

#include <QLabel>

namespace kelvora {

// Under the seat layout: which seating rules the current layout makes impossible, in red,
// or that the rules can be kept; hidden while the document has no rules.
class SeatRulesCheckBar : public QLabel {
    Q_OBJECT

public:
    explicit SeatRulesCheckBar(QWidget* parent = nullptr);

    void setRules(const SeatingRuleList& rules, bool noGender);
    // The periodic check of the layout window.
    void check(const SeatGrid& grid, const StudentList& students);

private:
    SeatingRuleList rules_;
    bool noGender_ = false;
};

} // namespace kelvora
