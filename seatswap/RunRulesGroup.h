#pragma once

#include "core/SeatingRules.h"
#include "core/SeatingRulesCheck.h"

#include <QGroupBox>

class QCheckBox;
class QLabel;

namespace kelvora {

// "자리 규칙": the opened file's seating rules with their counts, each switched off for this
// run by unticking it. A rule the file does not set cannot be ticked.
class RunRulesGroup : public QGroupBox {
    Q_OBJECT

public:
    explicit RunRulesGroup(QWidget* parent = nullptr);

    void showRules(const SeatingRules& rules);
    SeatingRulesCheck::Switches switches() const;

    QCheckBox* keptApartBox() const { return keptApart_; }
    QCheckBox* frontBox() const { return front_; }
    QCheckBox* memoryBox() const { return memory_; }

private:
    QCheckBox* keptApart_;
    QCheckBox* front_;
    QCheckBox* memory_;
};

} // namespace kelvora
