/*
 * Shows a file's seating rules as tick boxes and reports which of them stay on. showRules takes
 * counts and ticks from the rule list. The memory box also depends on the deskmate switch, so
 * showRules and setDeskmateRule both end in showMemoryState, which derives that box from three
 * stored flags. switches reads nothing but the boxes.
 */
#include "seatswap/RunRulesGroup.h"

#include <QCheckBox>
#include <QGridLayout>

namespace kelvora {

RunRulesGroup::RunRulesGroup(QWidget* parent) : QGroupBox(QStringLiteral("자리 규칙"), parent)
{
    // The pairs kept apart on a line of their own, the front seats and the memory in two halves below.
    auto* grid = new QGridLayout(this);
    grid->setVerticalSpacing(0);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    const auto box = [this, grid](const QString& name, int row, int column, int columns) {
        auto* check = new QCheckBox(this);
        check->setObjectName(name);
        grid->addWidget(check, row, column, 1, columns);
        return check;
    };
    keptApart_ = box(QStringLiteral("KeptApartRule"), 0, 0, 2);
    front_ = box(QStringLiteral("FrontRule"), 1, 0, 1);
    memory_ = box(QStringLiteral("MemoryRule"), 1, 1, 1);
    // clicked is emitted for the user's clicks and not for setChecked, so showMemoryState can
    // untick the box without losing the wish stored here.
    connect(memory_, &QCheckBox::clicked, this, [this](bool checked) { memoryWanted_ = checked; });
    // The empty list gives the boxes their captions with zero counts and leaves them disabled
    // until rules are shown.
    showRules(SeatingRuleList());
}

void RunRulesGroup::showRules(const SeatingRuleList& rules)
{
    long around = 0;
    for (const auto& pair : rules.keptApart)
        around += pair.distance == SeatingRuleList::Distance::Around ? 1 : 0;
    // Every pair that is not Around counts as beside: 5 pairs with 2 Around show as 3 and 2.
    const long beside = static_cast<long>(rules.keptApart.size()) - around;
    keptApart_->setText(QStringLiteral("짝 금지 %1쌍, 주변 금지 %2쌍 지키기").arg(beside).arg(around));
    front_->setText(QStringLiteral("앞자리 %1명(앞 %2줄)").arg(rules.frontStudents.size()).arg(rules.frontRows));
    memory_->setText(QStringLiteral("지난 %1번의 짝꿍 기억").arg(rules.memory.size()));
    const struct {
        QCheckBox* box;
        bool set;
    } boxes[] = {{keptApart_, !rules.keptApart.empty()}, {front_, !rules.frontStudents.empty()}};
    for (const auto& [check, set] : boxes) {
        check->setEnabled(set);
        check->setChecked(set);
    }
    memorySet_ = !rules.memory.empty();
    memoryWanted_ = memorySet_;
    showMemoryState();
}

void RunRulesGroup::setDeskmateRule(bool on)
{
    deskmateRule_ = on;
    showMemoryState();
}

void RunRulesGroup::showMemoryState()
{
    const bool usable = memorySet_ && deskmateRule_;
    memory_->setEnabled(usable);
    // An unusable box is unticked, so switches reports the rule as off; the stored wish returns
    // once the deskmate rule is on again.
    memory_->setChecked(usable && memoryWanted_);
    memory_->setToolTip(!memorySet_ ? QStringLiteral("이 파일에는 기억된 지난 짝꿍이 없습니다.")
                            : !deskmateRule_ ? QStringLiteral("\"이전 짝꿍과 또 안앉게 하기\"가 꺼져 있어 "
                                                              "지난 짝꿍 기억을 쓰지 않습니다.")
                                             : QStringLiteral("지난 자리바꾸기의 짝꿍과도 짝이 되지 않게 합니다."));
}

SeatingRulesCheck::Switches RunRulesGroup::switches() const
{
    return {keptApart_->isChecked(), front_->isChecked(), memory_->isChecked()};
}

} // namespace kelvora
