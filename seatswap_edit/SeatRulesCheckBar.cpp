/*
 * Tells in one label whether the stored rules can be kept on a given layout. setRules() has to
 * come before check(), which reads the stored rules and redraws; new rules stay unseen until the
 * next check().
 */
#include "seatswap_edit/SeatRulesCheckBar.h"

#include "core/SeatingRulesCheck.h"

namespace kelvora {

SeatRulesCheckBar::SeatRulesCheckBar(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("SeatRulesCheck"));
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setContentsMargins(8, 3, 8, 3);
    hide();
}

void SeatRulesCheckBar::setRules(const SeatingRuleList& rules, bool noGender)
{
    rules_ = rules;
    noGender_ = noGender;
}

void SeatRulesCheckBar::check(const SeatGrid& grid, const StudentList& students)
{
    if (rules_.keptApart.empty() && rules_.frontStudents.empty()) {
        hide();
        return;
    }
    const auto counts = students.counts();
    // The size of the class is taken as boys plus girls from the list's own counts.
    const auto lines = SeatingRulesCheck::impossibilities(grid, students, counts.boys + counts.girls, rules_,
                                                          noGender_);
    QString shown;
    if (lines.empty()) {
        shown = QStringLiteral("자리 규칙: 이 배치로 지킬 수 있습니다.");
    } else {
        shown = QStringLiteral("자리 규칙을 지킬 수 없습니다:");
        for (const std::string& line : lines)
            shown += QStringLiteral("\n· ") + QString::fromStdString(line);
    }
    // The two opening texts differ, so an equal text also means an equal colour, and a repeated
    // check costs no restyling.
    if (shown == text() && isVisible())
        return;
    setText(shown);
    setStyleSheet(lines.empty() ? QStringLiteral("color: #206020;") : QStringLiteral("color: #c00000;"));
    show();
}

} // namespace kelvora
