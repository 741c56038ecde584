/*
 * Fills a framed child panel with fixed texts and a close button that only hides it, so one
 * instance can be shown again and again.
 */
#include "ballot_results/ViewerAboutPanel.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvora {

ViewerAboutPanel::ViewerAboutPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("aboutPanel"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto* name = new QLabel(QStringLiteral("Kelvora 편집기 - 투표결과"));
    QFont nameFont = name->font();
    nameFont.setPixelSize(18);
    nameFont.setBold(true);
    name->setFont(nameFont);
    auto* close = new QPushButton(QStringLiteral("닫기"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(name);
    layout->addWidget(new QLabel(QStringLiteral("Kelvora 2 투표결과 모듈 v 2.07")));
    layout->addWidget(new QLabel(QStringLiteral("* 이 프로그램은 Kelvora 2 프로그램 패키지의 일부입니다.")));
    layout->addWidget(new QLabel(QStringLiteral("* 보다 자세한 정보는 Kelvora 2 메인화면의 정보를 참조하세요.")));
    layout->addWidget(close, 0, Qt::AlignRight);
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    // showCentred() computes with width() and height(), so the size is settled here; the explicit
    // hide() keeps the panel from appearing when its window is first shown.
    adjustSize();
    hide();
}

void ViewerAboutPanel::showCentred()
{
    // In parent coordinates: a 300-pixel panel in an 834-pixel window goes to x = 267.
    if (parentWidget())
        move((parentWidget()->width() - width()) / 2, (parentWidget()->height() - height()) / 2);
    show();
    raise();
}

} // namespace kelvora
