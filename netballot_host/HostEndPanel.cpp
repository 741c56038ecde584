/*
 * Builds the host's last panel, with one group for revealing the result and one for saving it. The
 * buttons only emit signals; HostPresentation acts on them and reads revealMode when it opens the
 * result. A click changes nothing here, so both can be used again.
 */
#include "netballot_host/HostEndPanel.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvora {

HostEndPanel::HostEndPanel(QWidget* parent) : QWidget(parent)
{
    auto* text = new QLabel(QStringLiteral("투표가 모두 끝났습니다.\r\n투표 결과를 바로 확인하거나,\r\n"
                                           "확인하지 않고 결과를 바로 저장하실 수도 있습니다."),
                            this);
    QFont font = text->font();
    font.setPointSize(15);
    text->setFont(font);
    text->setAlignment(Qt::AlignCenter);

    auto* revealGroup = new QGroupBox(QStringLiteral("투표 결과 확인하기"), this);
    mode_ = new QComboBox(revealGroup);
    mode_->setObjectName(QStringLiteral("revealMode"));
    // The order carries meaning: revealMode returns the index, and HostPresentation passes it to
    // modeOfListIndex. A new entry placed in front would shift the modes.
    mode_->addItems({QStringLiteral("간단하게 확인하기"), QStringLiteral("긴장감있게 확인하기")});
    auto* reveal = new QPushButton(QStringLiteral("투표 결과 확인하기!"), revealGroup);
    reveal->setObjectName(QStringLiteral("revealButton"));
    auto* revealLayout = new QVBoxLayout(revealGroup);
    revealLayout->addWidget(mode_);
    revealLayout->addWidget(reveal);

    auto* saveGroup = new QGroupBox(QStringLiteral("저장하기"), this);
    auto* save = new QPushButton(QStringLiteral("투표 결과 저장"), saveGroup);
    // The end-to-end test finds the button by this name.
    save->setObjectName(QStringLiteral("saveResultButton"));
    auto* saveLayout = new QVBoxLayout(saveGroup);
    saveLayout->addWidget(save);
    // Takes the spare height below, so the save button stays at the top of its group.
    saveLayout->addStretch(1);

    auto* groups = new QHBoxLayout;
    groups->addWidget(revealGroup);
    groups->addWidget(saveGroup);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(80, 30, 80, 40);
    layout->addWidget(text, 1);
    layout->addLayout(groups);

    // Signal to signal: the click is passed straight on, without its checked argument.
    connect(reveal, &QPushButton::clicked, this, &HostEndPanel::revealRequested);
    connect(save, &QPushButton::clicked, this, &HostEndPanel::saveRequested);
}

int HostEndPanel::revealMode() const
{
    // A combo box selects the first item it is given, so this is 0 until the teacher picks
    // another.
    return mode_->currentIndex();
}

} // namespace kelvora
