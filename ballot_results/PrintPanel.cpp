/*
 * Builds a print panel with one checkbox per possible vote item and shows it centred over its
 * parent. It starts hidden; opening it resets the ticks to a single item, and the two accessors
 * then read or change them through the same checkbox array. The print button leads to
 * printRequested and leaves the panel open, while cancel just hides it.
 */
#include "ballot_results/PrintPanel.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kelvora {

PrintPanel::PrintPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("printPanel"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);

    auto* heading = new QLabel(QStringLiteral("투표결과 인쇄하기"));
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    heading->setFont(headingFont);
    auto* choice = new QGroupBox(QStringLiteral("인쇄할 투표결과 선택"));
    auto* choiceLayout = new QHBoxLayout(choice);
    // Labels and object names count from 1, the array from 0: items_[0] is "printItem1".
    for (int i = 0; i < VoteList::MaxItems; ++i) {
        auto* box = new QCheckBox(QStringLiteral("투표 %1").arg(i + 1));
        box->setObjectName(QStringLiteral("printItem%1").arg(i + 1));
        choiceLayout->addWidget(box);
        items_[static_cast<std::size_t>(i)] = box;
    }
    auto* way = new QGroupBox(QStringLiteral("인쇄방식"));
    auto* wayLayout = new QVBoxLayout(way);
    auto* onePerPage = new QRadioButton(QStringLiteral("한 장에 투표결과 하나씩 인쇄"));
    onePerPage->setChecked(true);
    wayLayout->addWidget(onePerPage);

    auto* print = new QPushButton(QStringLiteral("인쇄하기"));
    auto* cancel = new QPushButton(QStringLiteral("취소"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(cancel);

    // Installing this layout makes the panel the parent of the widgets added, so Qt deletes them
    // with it.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(choice);
    layout->addWidget(way);
    layout->addLayout(buttons);
    connect(print, &QPushButton::clicked, this, &PrintPanel::printRequested);
    connect(cancel, &QPushButton::clicked, this, &QWidget::hide);
    // Gives the panel its size now, since open() centres it by width and height.
    adjustSize();
    hide();
}

void PrintPanel::open(int currentItem)
{
    // Clears ticks left from an earlier opening; an index outside the range leaves all boxes
    // clear.
    for (int i = 0; i < VoteList::MaxItems; ++i)
        items_[static_cast<std::size_t>(i)]->setChecked(i == currentItem);
    // Positions are relative to the parent: a panel 400 wide in a parent 1000 wide goes to x =
    // 300.
    if (parentWidget())
        move((parentWidget()->width() - width()) / 2, (parentWidget()->height() - height()) / 2);
    show();
    raise();
}

void PrintPanel::setChecked(int item, bool checked)
{
    // A negative item becomes a huge index in the cast, so at() rejects it like one past the end.
    items_.at(static_cast<std::size_t>(item))->setChecked(checked);
}

bool PrintPanel::isChecked(int item) const
{
    return items_.at(static_cast<std::size_t>(item))->isChecked();
}

} // namespace kelvora
