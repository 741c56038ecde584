/*
 * Shows the progress of the vote in two count labels and one line of advice to the teacher, with
 * the roll panel at the side. The counts change through showVotes alone. The line is a single
 * label shared by showAllVoted, showLostVoters and showEarlyEnd: the latest call replaces the text
 * of the one before, and it stays until hideLines. No method here judges the state of the vote, so
 * the caller chooses the line and must hide it when it no longer holds.
 */
#include "netballot_host/VotingScreen.h"

#include "netballot_host/RollPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kelvora {

VotingScreen::VotingScreen(QWidget* parent) : QWidget(parent)
{
    auto* title = new QLabel(QStringLiteral("투표 시작!"), this);
    QFont titleFont = title->font();
    titleFont.setPointSize(24);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    auto* text = new QLabel(QStringLiteral("투표가 시작되었습니다.\r\n\r\n투표가 끝났어도 다른 사람들이\r\n"
                                           "투표가 모두 끝날 때까지 조금만 기다려 주세요."),
                            this);
    QFont textFont = text->font();
    textFont.setPointSize(14);
    text->setFont(textFont);
    text->setAlignment(Qt::AlignCenter);
    voteLabel_ = new QLabel(this);
    voteLabel_->setObjectName(QStringLiteral("voteLabel"));
    QFont voteFont = voteLabel_->font();
    voteFont.setPointSize(18);
    voteFont.setBold(true);
    voteLabel_->setFont(voteFont);
    voteLabel_->setAlignment(Qt::AlignCenter);
    owedLabel_ = new QLabel(this);
    owedLabel_->setObjectName(QStringLiteral("owedLabel"));
    QFont owedFont = owedLabel_->font();
    owedFont.setPointSize(13);
    owedLabel_->setFont(owedFont);
    owedLabel_->setAlignment(Qt::AlignCenter);
    // Keeps its place while hidden, so the lines below do not jump.
    QSizePolicy keep = owedLabel_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    owedLabel_->setSizePolicy(keep);
    allVotedLine_ = new QLabel(this);
    allVotedLine_->setObjectName(QStringLiteral("allVotedLine"));
    allVotedLine_->setAlignment(Qt::AlignCenter);
    // The advice texts are long; wrapping lets them break within the column instead of widening
    // it.
    allVotedLine_->setWordWrap(true);
    allVotedLine_->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));

    roll_ = new RollPanel(this);
    // An explicitly hidden child stays hidden when its parent is shown, so the caller has to show
    // the panel for a vote with a roll. While hidden it takes no room and the left column gets the
    // full width.
    roll_->hide();

    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(20, 20, 20, 20);
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(40, 0, 40, 0);
    columns->addLayout(layout, 1);
    columns->addWidget(roll_);
    layout->addWidget(title);
    layout->addWidget(text, 1);
    layout->addWidget(voteLabel_);
    layout->addWidget(owedLabel_);
    layout->addWidget(allVotedLine_);
    // Starts from zero votes with both the owed line and the advice line hidden.
    showVotes(0, 0);
    hideLines();
}

void VotingScreen::showVotes(int received, int notVoted)
{
    voteLabel_->setText(QStringLiteral("%1명 투표 완료").arg(received));
    owedLabel_->setText(QStringLiteral("아직 투표하지 않은 학생 %1명").arg(notVoted));
    // showVotes(3, 2) shows both counts; showVotes(5, 0) leaves only the first one visible.
    owedLabel_->setVisible(notVoted > 0);
}

void VotingScreen::showAllVoted()
{
    allVotedLine_->setText(QStringLiteral("모든 사람이 투표하였습니다. \"NEXT ▷\"를 클릭해 주세요."));
    // Setting the text is not enough, because the label may still be hidden from the constructor
    // or from hideLines.
    allVotedLine_->show();
}

void VotingScreen::showLostVoters(int lost)
{
    allVotedLine_->setText(
        QStringLiteral("투표하기 전에 접속이 끊긴 학생이 %1명 있습니다. 남은 학생은 모두 투표하였습니다.\n"
                       "\"NEXT ▷\"를 클릭하면 지금까지의 투표로 마칩니다.")
            .arg(lost));
    allVotedLine_->show();
}

// The parameters come in the opposite order to the placeholders: quietSeconds fills %1 and
// notVoted fills %2, so showEarlyEnd(4, 30) speaks of 30 seconds and 4 students.
void VotingScreen::showEarlyEnd(int notVoted, int quietSeconds)
{
    allVotedLine_->setText(QStringLiteral("%1초 넘게 새 투표가 없습니다. 아직 %2명이 투표하지 않았습니다.\n"
                                          "\"NEXT ▷\"를 클릭하면 지금까지 받은 투표로 마칠 수 있습니다.")
                               .arg(quietSeconds)
                               .arg(notVoted));
    allVotedLine_->show();
}

void VotingScreen::hideLines()
{
    allVotedLine_->hide();
}

} // namespace kelvora
