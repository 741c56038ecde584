/*
 * Builds the edit button and the two check labels, and lets the owner raise or clear a label by
 * its Item. The panel decides nothing itself: a click is passed on as editRequested, and the
 * raised state is set from outside and kept on the label.
 */
#include "seatswap_edit/SeatCheckPanel.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvora {
namespace {

constexpr const char* RaisedProperty = "raised";

} // namespace

SeatCheckPanel::SeatCheckPanel(QWidget* parent)
    : QGroupBox(QStringLiteral("자리 편집"), parent)
    , edit_(new QPushButton(QStringLiteral("자리 편집하기"), this))
{
    edit_->setObjectName(QStringLiteral("editSeatsButton"));
    auto* checks = new QGroupBox(QStringLiteral("확인사항 (확인 필요시 붉은색으로 표시됨)"), this);
    // The order must match Item, whose values index items_. Object names count from one, so
    // NotAllPlaced (0) is checkItem1.
    const QString texts[2] = {QStringLiteral("학생중 일부 또는 전체가 자리에 배치되어 있지 않습니다."),
                              QStringLiteral("학생 수가 변한 이후 자리 편집이 되지 않았습니다.")};
    auto* checkLayout = new QVBoxLayout(checks);
    checkLayout->setSpacing(2);
    for (int item = 0; item < 2; ++item) {
        items_[item] = new QLabel(texts[item], checks);
        items_[item]->setObjectName(QStringLiteral("checkItem%1").arg(item + 1));
        items_[item]->setWordWrap(true);
        checkLayout->addWidget(items_[item]);
        setRaised(static_cast<Item>(item), false);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    layout->addWidget(edit_);
    layout->addWidget(checks);
    connect(edit_, &QPushButton::clicked, this, &SeatCheckPanel::editRequested);
}

void SeatCheckPanel::setRaised(Item item, bool raised)
{
    QLabel* label = items_[item];
    // isRaised() reads this property back, so the state need not be worked out from the style
    // sheet.
    label->setProperty(RaisedProperty, raised);
    label->setStyleSheet(raised ? QStringLiteral("color: #d00000;") : QStringLiteral("color: #a0a0a0;"));
}

bool SeatCheckPanel::isRaised(Item item) const
{
    return items_[item]->property(RaisedProperty).toBool();
}

} // namespace kelvora
