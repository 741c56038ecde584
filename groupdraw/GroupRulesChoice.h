#pragma once

#include "grouping/GroupRule.h"

#include <QGroupBox>

#include <vector>

class QCheckBox;
class QLabel;
class QVBoxLayout;

namespace kelvora {

// "규칙": each rule of the file that binds a grouping with a box to switch it off for this
// run, and under them what the check found.
class GroupRulesChoice : public QGroupBox {
    Q_OBJECT

public:
    explicit GroupRulesChoice(QWidget* parent = nullptr);

    // `memoryLength` is the M the "no repeats" rule names.
    void showRules(const std::vector<GroupRule>& rules, int memoryLength);
    // Every rule but those whose box is cleared.
    GroupRuleSet enabled() const;
    void showCheck(const QString& text, bool fine);

    static QString objectNameOf(GroupRule rule);

signals:
    void changed();

private:
    QVBoxLayout* boxes_;
    QLabel* none_;
    QLabel* check_;
    std::vector<std::pair<GroupRule, QCheckBox*>> rules_;
};

} // namespace kelvora
