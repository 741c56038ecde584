/*
 * Builds a framed panel with four tool buttons in two groups and a close button that hides it. A
 * click changes no seat here: it emits toolChosen with the tool's number, and question supplies
 * the confirmation text for that number. The Tool enum, the button table and the grouping
 * therefore have to agree in order.
 */
#include "seatswap_edit/SeatToolsPanel.h"
#include "seatswap_edit/SeatLayoutToolbar.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvora {

SeatToolsPanel::SeatToolsPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("toolsPanel"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    struct Button {
        const char* name;
        const char* caption;
        const char* hint;
    };
    // The row index is the number toolChosen carries, so the rows must stay in the order of the
    // Tool enum.
    const Button buttons[4] = {
        {"toolDeactivateEmpty", "학생이 앉아있지 않은 자리 비활성화",
         "보여지는 자리 중 학생이 앉아있지 않은 자리들을 모두 비활성화 시켜줍니다."},
        {"toolActivateAll", "모든 자리 활성화", "보이는 자리를 모두 활성화시킵니다."},
        {"toolFixAll", "모든 자리 고정석 지정", ""},
        {"toolUnfixAll", "모든 자리 고정석 해제", ""},
    };
    QGroupBox* groups[2] = {new QGroupBox(QStringLiteral("자리 편집 도구"), this),
                            new QGroupBox(QStringLiteral("고정석 지정 도구"), this)};
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("고급 도구"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    for (QGroupBox* group : groups) {
        // The layout installs itself on the group, where group->layout() finds it in the loop
        // below.
        new QVBoxLayout(group);
        layout->addWidget(group);
    }
    for (int tool = 0; tool < 4; ++tool) {
        // Tools 0 and 1 give group 0, tools 2 and 3 give group 1.
        QGroupBox* group = groups[tool / 2];
        auto* button = new QPushButton(QString::fromUtf8(buttons[tool].caption), group);
        button->setObjectName(QString::fromLatin1(buttons[tool].name));
        button->setToolTip(QString::fromUtf8(buttons[tool].hint));
        button->setToolTipDuration(SeatLayoutToolbar::HintMs);
        group->layout()->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, tool] { emit toolChosen(tool); });
    }
    auto* close = new QPushButton(QStringLiteral("닫기"), this);
    close->setObjectName(QStringLiteral("toolsClose"));
    layout->addWidget(close, 0, Qt::AlignRight);
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    adjustSize();
}

QString SeatToolsPanel::question(Tool tool)
{
    switch (tool) {
    case DeactivateEmpty:
        return QStringLiteral("학생이 앉아있지 않은 자리는\n모두 비활성화됩니다.\n\n계속하시겠습니까?");
    case ActivateAll:
        return QStringLiteral("모든 자리가 활성화됩니다.\n\n계속하시겠습니까?");
    case FixAll:
        return QStringLiteral("학생이 배정된 자리를 모두 고정석으로 지정합니다.\n계속 하시겠습니까?");
    // UnfixAll lands here, as would a number outside the enum.
    default:
        return QStringLiteral("학생이 배정된 자리의 고정석을 모두 해제합니다.\n계속 하시겠습니까?");
    }
}

} // namespace kelvora
