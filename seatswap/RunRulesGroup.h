#pragma once

#include "core/SeatingRuleList.h"
#include "core/SeatingRulesCheck.h"

#include <QGroupBox>

class QCheckBox;
class QLabel;

namespace kelvora {

// "자리 규칙": the opened file's seating rules with their counts, each switched off for this
// run by unticking it. A rule the file does not set cannot be ticked, nor the remembered
// deskmates while the deskmate rule is off: they are kept apart only under that rule.
class RunRulesGroup : public QGroupBox {
    Q_OBJECT

public:
    explicit RunRulesGroup(QWidget* parent = nullptr);

    void showRules(const SeatingRuleList& rules);
    // Whether "이전 짝꿍과 또 안앉게 하기" is on for this run.
    void setDeskmateRule(bool on);
    SeatingRulesCheck::Switches switches() const;

    QCheckBox* keptApartBox() const { return keptApart_; }
    QCheckBox* frontBox() const { return front_; }
    QCheckBox* memoryBox() const { return memory_; }

private:
    void showMemoryState();

    bool memorySet_ = false;
    bool deskmateRule_ = false;
    // The teacher's tick, kept while the box is disabled.
    bool memoryWanted_ = false;
    QCheckBox* keptApart_;
    QCheckBox* front_;
    QCheckBox* memory_;
};

} // namespace kelvora
