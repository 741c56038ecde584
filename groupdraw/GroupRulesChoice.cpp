/*
 * Builds one checkbox per rule it is given and turns the boxes back into a rule set. showRules()
 * replaces the boxes and the pairs in rules_ together, and enabled() reads those pairs. Toggling a
 * box emits changed(), while showCheck() just fills and colours the label at the foot.
 */
#include "groupdraw/GroupRulesChoice.h"

#include "grouping/GroupRuleName.h"

#include "ui/GuiTools.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

namespace kelvora {

GroupRulesChoice::GroupRulesChoice(QWidget* parent)
    : QGroupBox(QStringLiteral("규칙 (끄면 이번에만 지키지 않습니다)"), parent)
    , boxes_(new QVBoxLayout)
    , none_(gui::plainLabel(QStringLiteral("(규칙 없음)"), this))
    , check_(gui::plainLabel(QString(), this))
{
    check_->setObjectName(QStringLiteral("checkLabel"));
    check_->setWordWrap(true);
    boxes_->setSpacing(2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(none_);
    layout->addLayout(boxes_);
    layout->addStretch(1);
    layout->addWidget(check_);
}

QString GroupRulesChoice::objectNameOf(GroupRule rule)
{
    switch (rule) {
    case GroupRule::NoRepeats:
        return QStringLiteral("noRepeatsRule");
    case GroupRule::LevelSpread:
        return QStringLiteral("levelRule");
    case GroupRule::Leaders:
        return QStringLiteral("leadersRule");
    case GroupRule::GenderBalance:
        return QStringLiteral("genderRule");
    case GroupRule::Apart:
        return QStringLiteral("apartRule");
    case GroupRule::Together:
        return QStringLiteral("togetherRule");
    }
    return {};
}

void GroupRulesChoice::showRules(const std::vector<GroupRule>& rules, int memoryLength)
{
    // Deleting a box also takes it out of its parent and the layout. The pointers in rules_ dangle
    // from here until the clear() below.
    for (const auto& [rule, box] : rules_)
        delete box;
    rules_.clear();
    for (const GroupRule rule : rules) {
        const QString caption = QString::fromStdString(groupRuleName(rule, memoryLength));
        auto* box = new QCheckBox(caption, this);
        box->setObjectName(objectNameOf(rule));
        // Checked before the connection is made, so refilling the list emits no changed().
        box->setChecked(true);
        connect(box, &QCheckBox::toggled, this, &GroupRulesChoice::changed);
        boxes_->addWidget(box);
        rules_.emplace_back(rule, box);
    }
    none_->setVisible(rules.empty());
}

GroupRuleSet GroupRulesChoice::enabled() const
{
    // Starts from the full set and takes rules away, so a rule without a box counts as enabled,
    // and an empty list gives the full set.
    GroupRuleSet set = GroupRuleSet::all();
    for (const auto& [rule, box] : rules_)
        if (!box->isChecked())
            set = set.without(rule);
    return set;
}

void GroupRulesChoice::showCheck(const QString& text, bool fine)
{
    check_->setText(text);
    QPalette palette = check_->palette();
    palette.setColor(QPalette::WindowText, fine ? QColor(0, 0, 255) : QColor(Qt::red));
    check_->setPalette(palette);
}

} // namespace kelvora
