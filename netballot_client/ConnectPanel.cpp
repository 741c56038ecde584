/*
 * Collects the address and port as typed and shows how an attempt is going, without judging
 * either. Clicks leave as signals; the owner replies by locking the inputs, setting a status or
 * starting the blink. The timer, its counter and the warning label form one sequence, which ends
 * by unlocking the form and clearing the status.
 */
#include "netballot_client/ConnectPanel.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvora {

ConnectPanel::ConnectPanel(QWidget* parent) : QWidget(parent)
{
    auto* welcome = new QLabel(QStringLiteral("환영합니다!"), this);
    QFont font = welcome->font();
    font.setPointSize(20);
    font.setBold(true);
    welcome->setFont(font);
    auto* text = new QLabel(
        QStringLiteral("인터넷 연동 투표를 시작하려면 선생님 컴퓨터에 접속해야 합니다.\r\n\r\n"
                       "선생님 IP 주소와 포트 번호를 입력하신 후 \r\n[접속하기] 버튼을 눌러 주세요."),
        this);
    addressLabel_ = new QLabel(QStringLiteral("선생님 IP 주소"), this);
    portLabel_ = new QLabel(QStringLiteral("포트 번호"), this);
    address_ = new QLineEdit(this);
    address_->setObjectName(QStringLiteral("addressBox"));
    address_->setMaxLength(64);
    port_ = new QLineEdit(this);
    port_->setObjectName(QStringLiteral("portBox"));
    port_->setMaxLength(16);
    warning_ = new QLabel(QStringLiteral("* IP 주소와 포트 번호를 정확히 입력해 주세요!"), this);
    warning_->setObjectName(QStringLiteral("warningLabel"));
    warning_->setStyleSheet(QStringLiteral("color: #d00000; font-weight: bold;"));
    // Keeps its place while hidden, so the panel does not jump as it blinks.
    QSizePolicy keep = warning_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    warning_->setSizePolicy(keep);
    warning_->hide();
    connect_ = new QPushButton(QStringLiteral("접속하기"), this);
    connect_->setObjectName(QStringLiteral("connectButton"));
    connect_->setMinimumHeight(36);

    auto* inputs = new QGridLayout;
    inputs->addWidget(addressLabel_, 0, 0);
    inputs->addWidget(address_, 0, 1);
    inputs->addWidget(portLabel_, 1, 0);
    inputs->addWidget(port_, 1, 1);
    inputs->addWidget(connect_, 0, 2, 2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 20, 40, 20);
    layout->addWidget(welcome);
    layout->addWidget(text);
    layout->addStretch(1);
    layout->addLayout(inputs);
    layout->addWidget(warning_);
    layout->addStretch(1);

    // Kept out of the layout and placed by hand, so it covers the form instead of pushing it
    // aside.
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("statusBox"));
    status_->setTextFormat(Qt::PlainText);
    status_->setWordWrap(true);
    status_->setAlignment(Qt::AlignCenter);
    status_->setFrameShape(QFrame::Box);
    status_->setAutoFillBackground(true);
    status_->setStyleSheet(QStringLiteral("background: #fffbe0; padding: 8px;"));
    status_->setGeometry(40, 110, 540, 130);
    status_->hide();
    // A sibling of the status box, not its child, so it has to be shown, raised and hidden
    // separately. Both are centred on x = 310: 260 + 50 and 40 + 270.
    cancel_ = new QPushButton(QStringLiteral("취소"), this);
    cancel_->setObjectName(QStringLiteral("cancelButton"));
    // Inside the status box, under its one line "접속중입니다...".
    cancel_->setGeometry(260, 195, 100, 32);
    cancel_->hide();

    blink_.setInterval(BlinkIntervalMs);
    connect(&blink_, &QTimer::timeout, this, &ConnectPanel::blinkTick);
    connect(connect_, &QPushButton::clicked, this, &ConnectPanel::connectRequested);
    connect(cancel_, &QPushButton::clicked, this, &ConnectPanel::cancelRequested);
    // textEdited fires for typing only, not for text set by code.
    connect(address_, &QLineEdit::textEdited, warning_, &QWidget::hide);
    connect(port_, &QLineEdit::textEdited, warning_, &QWidget::hide);
}

QString ConnectPanel::address() const
{
    return address_->text();
}

QString ConnectPanel::port() const
{
    return port_->text();
}

void ConnectPanel::setInputsEnabled(bool enabled)
{
    // The casts give the list one element type; the pointers differ, and the loop could not deduce
    // it otherwise.
    for (QWidget* input :
         {static_cast<QWidget*>(addressLabel_), static_cast<QWidget*>(portLabel_), static_cast<QWidget*>(address_),
          static_cast<QWidget*>(port_), static_cast<QWidget*>(connect_)})
        input->setEnabled(enabled);
}

// Hides the cancel button as well, so a plain status never offers to cancel.
void ConnectPanel::showStatus(const QString& text)
{
    status_->setText(text);
    status_->show();
    status_->raise();
    cancel_->hide();
}

// showStatus() has to come first: it hides the button and raises the box, which would otherwise
// cover it.
void ConnectPanel::showAttempt(const QString& text)
{
    showStatus(text);
    cancel_->show();
    cancel_->raise();
}

void ConnectPanel::hideStatus()
{
    status_->hide();
    cancel_->hide();
}

// Starting a running timer restarts it, so a call during a blink begins the full sequence again.
// The warning first shows one interval later.
void ConnectPanel::startBlink()
{
    blinkCount_ = 0;
    blink_.start();
}

void ConnectPanel::blinkTick()
{
    ++blinkCount_;
    // Ticks 1, 3 and 5 show the warning, 2 and 4 hide it. Tick 6, at 6 x 200 ms = 1.2 s, leaves it
    // alone, so it stays visible until a field is edited.
    if (blinkCount_ < BlinkTicks) {
        warning_->setVisible(blinkCount_ % 2 == 1);
        return;
    }
    blink_.stop();
    setInputsEnabled(true);
    hideStatus();
}

} // namespace kelvora
