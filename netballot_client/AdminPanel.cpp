/*
 * Builds a framed box holding an update button and a close button. Clicking update only emits
 * updateRequested and leaves the work to whatever is connected to it. Clicking close hides the
 * panel without destroying it, so the same instance can be shown again.
 */
#include "netballot_client/AdminPanel.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvora {

AdminPanel::AdminPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("adminPanel"));
    setFrameShape(QFrame::Box);
    // A child widget does not fill its background by default, so whatever lies beneath would show
    // through.
    setAutoFillBackground(true);
    auto* title = new QLabel(QStringLiteral("관리 도구"), this);
    QFont font = title->font();
    font.setPointSize(16);
    font.setBold(true);
    title->setFont(font);
    auto* group = new QGroupBox(QStringLiteral("업데이트 도구"), this);
    auto* update = new QPushButton(QStringLiteral("지금 업데이트!"), group);
    update->setObjectName(QStringLiteral("updateButton"));
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(
        new QLabel(QStringLiteral("선생님 컴퓨터의 Kelvora 버전보다\r\n현재 버전이 낮을 경우 업데이트를 통해\r\n"
                                  "새 버전을 설치해야 합니다."),
                   group));
    groupLayout->addWidget(update, 0, Qt::AlignLeft);
    auto* close = new QPushButton(QStringLiteral("닫기"), this);
    close->setObjectName(QStringLiteral("closeAdminButton"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->addWidget(title);
    layout->addWidget(group);
    // Takes up the spare height, which keeps the close button at the bottom edge.
    layout->addStretch(1);
    layout->addWidget(close, 0, Qt::AlignRight);
    connect(update, &QPushButton::clicked, this, &AdminPanel::updateRequested);
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
}

} // namespace kelvora
