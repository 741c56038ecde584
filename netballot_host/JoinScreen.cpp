/*
 * Shows the students what they need to join: the protocol version to compare, the address and port
 * to type, and beside them a panel for browsers when a web port is set. setAddress() and
 * setWebPort() each pass the panel the address together with the port, so it is brought up to date
 * whichever of the two changes. An address edited in the panel comes back through setAddress(),
 * which keeps the large label and the panel the same.
 */
#include "netballot_host/JoinScreen.h"

#include "netballot_host/HostTexts.h"
#include "netballot_host/web/WebJoinPanel.h"
#include "ui/FittedTextLabel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kelvora {
namespace {

QLabel* bigLabel(const QString& text, int pointSize, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPointSize(pointSize);
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

JoinScreen::JoinScreen(QWidget* parent) : QWidget(parent)
{
    auto* title = bigLabel(QStringLiteral("인터넷 연동 투표를 시작합니다"), 20, this);
    auto* versionHint = new QLabel(
        QStringLiteral("시작하기 전에 프로그램 버전을 확인하시고,\r\n아래 버전과 일치하지 않다면\r\n"
                       "[관리자 도구]->[업데이트]에서 해당 버전을\r\n다운로드 받아 설치해 주세요!"),
        this);
    versionHint->setAlignment(Qt::AlignCenter);
    auto* versionBox = new QGroupBox(QStringLiteral("버전"), this);
    auto* versionLayout = new QVBoxLayout(versionBox);
    versionLayout->addWidget(bigLabel(QString::fromUtf8(hostTexts::ProtocolVersion), 16, versionBox));

    auto* connectHint = new QLabel(QStringLiteral("아래와 같이 입력한 후 [접속하기]를 눌러주세요!"), this);
    connectHint->setAlignment(Qt::AlignCenter);
    auto* addressBox = new QGroupBox(this);
    // The teacher may type a name of up to 64 characters: it wraps onto a second line and
    // shrinks rather than running off the stage.
    address_ = new FittedTextLabel(addressBox);
    address_->setObjectName(QStringLiteral("addressLabel"));
    QFont addressFont = address_->font();
    addressFont.setPointSize(18);
    addressFont.setBold(true);
    address_->setFont(addressFont);
    address_->setAlignment(Qt::AlignCenter);
    // Room for two lines is reserved from the start, so the rows below do not move when a long
    // address wraps. With a line spacing of 30 pixels the label is 60 high, however short the
    // address.
    address_->setFixedHeight(2 * QFontMetrics(addressFont).lineSpacing());
    port_ = bigLabel(QString(), 18, addressBox);
    port_->setObjectName(QStringLiteral("portLabel"));
    // The port is shown as the teacher typed it, never read as markup.
    port_->setTextFormat(Qt::PlainText);
    // The address on a row of its own, so a long one has the box's whole width.
    auto* addressLayout = new QGridLayout(addressBox);
    addressLayout->addWidget(new QLabel(QStringLiteral("IP 주소"), addressBox), 0, 0);
    addressLayout->addWidget(address_, 0, 1);
    addressLayout->addWidget(new QLabel(QStringLiteral("포트 번호"), addressBox), 1, 0);
    addressLayout->addWidget(port_, 1, 1);
    addressLayout->setColumnStretch(1, 1);

    web_ = new WebJoinPanel(this);
    // Hidden until setWebPort() gets a port other than 0.
    web_->hide();
    // The panel reports only the address, so the port already on the label is passed along
    // unchanged.
    connect(web_, &WebJoinPanel::addressEdited, this,
            [this](const QString& address) { setAddress(address, port_->text()); });
    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(60, 10, 60, 10);
    auto* layout = new QVBoxLayout;
    // Only the text column stretches; the panel keeps the width it asks for, and while hidden it
    // takes no space.
    columns->addLayout(layout, 1);
    columns->addWidget(web_);
    layout->addWidget(title);
    layout->addWidget(versionHint);
    layout->addWidget(versionBox);
    layout->addStretch(1);
    layout->addWidget(connectHint);
    layout->addWidget(addressBox);
    layout->addStretch(1);
}

void JoinScreen::setAddress(const QString& address, const QString& port)
{
    address_->setFullText(address);
    port_->setText(port);
    // With no web port there is no page to point to, so the hidden panel is left alone.
    if (webPort_ != 0)
        web_->setAddress(address, webPort_);
}

// Port 0 hides the panel and brings the wide margins back; any other port shows it and narrows
// them from 60 to 10, which gains 100 pixels across.
void JoinScreen::setWebPort(quint16 port)
{
    webPort_ = port;
    web_->setVisible(port != 0);
    // The code needs the room the side margins leave.
    const int side = port != 0 ? 10 : 60;
    layout()->setContentsMargins(side, 10, side, 10);
    // The panel gets the whole address from fullText(), because the label may be showing it fitted
    // to its box.
    if (port != 0)
        web_->setAddress(address_->fullText(), port);
}

} // namespace kelvora
