/*
 * Builds the host's screen for sending the vote content and switches it between two states.
 * showProgress shows the counter and hides the finished line; showDone fills the bar and brings
 * that line up. A later showProgress returns the screen to the sending state.
 */
#include "netballot_host/ContentScreen.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace kelvora {

ContentScreen::ContentScreen(QWidget* parent) : QWidget(parent)
{
    auto* text = new QLabel(
        QStringLiteral("투표 내용을 전송하겠습니다.\r\n투표내용이 모두 전송되면 투표가 시작됩니다.\r\n\r\n"
                       "투표할 때는 옆 사람에게 보이지 않도록 \r\n유의해 주시고 투표를 다 했어도 \r\n"
                       "다른 작업을 하지 말고 제자리에서\r\n다른 학생들이 투표가 끝날 때까지 대기해 주세요."),
        this);
    QFont font = text->font();
    font.setPointSize(14);
    text->setFont(font);
    text->setAlignment(Qt::AlignCenter);
    sendLabel_ = new QLabel(this);
    sendLabel_->setObjectName(QStringLiteral("sendLabel"));
    sendLabel_->setAlignment(Qt::AlignCenter);
    sendBar_ = new QProgressBar(this);
    sendBar_->setObjectName(QStringLiteral("sendBar"));
    sendBar_->setTextVisible(false);
    doneLine_ = new QLabel(
        QStringLiteral("투표 전송이 끝났습니다. 오른쪽 하단의 \"NEXT ▷\"를 클릭하면 투표가 시작됩니다."), this);
    doneLine_->setObjectName(QStringLiteral("doneLine"));
    doneLine_->setAlignment(Qt::AlignCenter);
    doneLine_->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(60, 20, 60, 20);
    layout->addWidget(text, 1);
    layout->addWidget(sendLabel_);
    layout->addWidget(sendBar_);
    layout->addWidget(doneLine_);
    // Gives the label its first text and hides doneLine_, which would otherwise appear together
    // with the screen.
    showProgress(0, 0);
}

void ContentScreen::showProgress(int sent, int total)
{
    // A QProgressBar with the range 0 to 0 shows a busy animation, so a total of 0 becomes the
    // range 0 to 1.
    sendBar_->setRange(0, std::max(total, 1));
    // setValue ignores a value outside the range, so sent is capped: 5 of 3 fills the bar at 3.
    sendBar_->setValue(std::min(sent, std::max(total, 1)));
    sendLabel_->setText(QStringLiteral("투표 내용 전송중 (%1 / %2)").arg(sent).arg(total));
    doneLine_->hide();
}

void ContentScreen::showDone()
{
    // The maximum is at least 1, so the bar looks full even after a total of 0.
    sendBar_->setValue(sendBar_->maximum());
    sendLabel_->setText(QStringLiteral("투표 내용 전송 완료"));
    doneLine_->show();
}

} // namespace kelvora
