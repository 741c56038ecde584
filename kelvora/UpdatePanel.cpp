/*
 * Lays out the update dialog and passes its two buttons on as signals; the check itself and the
 * opening of the page are left to whoever is connected. Results come back through setResult(),
 * which also ends any blinking. startBlinking() runs a timer that toggles the result label, so it
 * belongs after setResult(), not before it.
 */
#include "kelvora/UpdatePanel.h"

#include "ui/GuiTools.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace kelvora {

using gui::plainLabel;

UpdatePanel::UpdatePanel(const QString& versionText, QWidget* parent)
    : LauncherPanel(QStringLiteral("Kelvora 2 업데이트"), QSize(460, 310), parent)
{
    auto* intro = plainLabel(QStringLiteral("Kelvora 2 업데이트 확인 기능을 통해\n"
                                            "Kelvora 2를 항상 최신 상태로 유지하세요!\n\n"
                                            "자동 업데이트 확인 기능을 설정해 두시면 더욱 편리합니다.\n"
                                            "(자동 업데이트 확인 기능은 [설정] 메뉴에서 설정하실 수 있습니다)"),
                             this);
    intro->setWordWrap(true);

    auto* box = new QGroupBox(this);
    auto* version = plainLabel(versionText, box);
    version->setObjectName(QStringLiteral("versionLabel"));
    result_ = plainLabel(QStringLiteral("업데이트 여부를 아직 확인하지 않았습니다."), box);
    result_->setObjectName(QStringLiteral("resultLabel"));
    result_->setStyleSheet(QStringLiteral("color: #c0392b; font-weight: bold;"));
    // Blinking hides the label; its place stays so nothing beside it moves.
    QSizePolicy keepPlace = result_->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    result_->setSizePolicy(keepPlace);
    auto* check = new QPushButton(QStringLiteral("지금 확인하기"), box);
    auto* grid = new QGridLayout(box);
    grid->addWidget(plainLabel(QStringLiteral("사용중이신 버전"), box), 0, 0);
    grid->addWidget(version, 0, 1);
    grid->addWidget(plainLabel(QStringLiteral("업데이트 확인 결과"), box), 1, 0);
    grid->addWidget(result_, 1, 1);
    grid->addWidget(check, 2, 1, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
    grid->setHorizontalSpacing(16);

    auto* go = new QPushButton(QStringLiteral("Go!"), this);
    auto* goRow = new QHBoxLayout;
    goRow->addStretch();
    goRow->addWidget(plainLabel(QStringLiteral("업데이트 안내 페이지 이동 ▶▶▶"), this));
    goRow->addWidget(go);

    content()->addWidget(intro);
    content()->addWidget(box);
    content()->addLayout(goRow);
    content()->addStretch();

    blink_.setInterval(BlinkIntervalMs);
    // isHidden() tells whether the label itself was hidden, whatever the panel's state. With
    // isVisible() the toggle would get stuck on a closed panel, where a shown label also counts as
    // not visible.
    connect(&blink_, &QTimer::timeout, this, [this] { result_->setVisible(result_->isHidden()); });
    connect(check, &QPushButton::clicked, this, &UpdatePanel::checkRequested);
    connect(go, &QPushButton::clicked, this, &UpdatePanel::goRequested);
}

void UpdatePanel::setResult(const QString& text)
{
    // Stop first, then show: the timer may have left the label in its hidden phase, and nothing
    // would bring it back.
    blink_.stop();
    result_->setText(text);
    result_->show();
}

void UpdatePanel::startBlinking()
{
    // The first timeout hides the label 200 ms from now, the second shows it again.
    blink_.start();
}

} // namespace kelvora
