#include "netballot_host/web/WebJoinPanel.h"

#include "netballot_host/web/QrCode.h"
#include "netballot_host/web/WebHostRule.h"
#include "ui/FittedTextLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvora {

WebJoinPanel::WebJoinPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("webJoinPanel"));
    hint_ = new QLabel(QStringLiteral("휴대폰·태블릿은 QR 코드를 찍거나\n아래 주소를 웹 브라우저에 입력하세요"), this);
    hint_->setAlignment(Qt::AlignCenter);
    // An address of up to 64 characters has no spaces to wrap at: it wraps anywhere and
    // shrinks, three lines at most, rather than running off the stage.
    urlLabel_ = new FittedTextLabel(this);
    urlLabel_->setObjectName(QStringLiteral("webAddressLabel"));
    urlLabel_->setAlignment(Qt::AlignCenter);
    QFont font = urlLabel_->font();
    font.setPointSize(17);
    font.setBold(true);
    urlLabel_->setFont(font);
    urlLabel_->setFixedHeight(3 * QFontMetrics(font).lineSpacing());

    // The address the computer found may not be the one the students' Wi-Fi reaches.
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("webAddressBox"));
    edit_->setMaxLength(64);
    edit_->hide();
    change_ = new QPushButton(QStringLiteral("주소 바꾸기"), this);
    change_->setObjectName(QStringLiteral("changeAddressButton"));
    change_->setFlat(true);
    connect(change_, &QPushButton::clicked, this, &WebJoinPanel::editAddress);
    connect(edit_, &QLineEdit::returnPressed, this, &WebJoinPanel::applyAddress);
    auto* editRow = new QHBoxLayout;
    editRow->addWidget(edit_, 1);
    editRow->addWidget(change_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(hint_);
    layout->addSpacing(CodeArea + 8);
    layout->addWidget(urlLabel_);
    layout->addLayout(editRow);
    layout->addStretch(1);
    setMinimumWidth(CodeArea + 20);
}

QString WebJoinPanel::pageAddress(const QString& address, quint16 port)
{
    return QStringLiteral("http://%1:%2/").arg(WebHostRule::urlHost(address)).arg(port);
}

void WebJoinPanel::editAddress()
{
    if (edit_->isVisible()) {
        applyAddress();
        return;
    }
    edit_->setText(address_);
    edit_->show();
    edit_->setFocus();
    change_->setText(QStringLiteral("바꾸기"));
}

void WebJoinPanel::applyAddress()
{
    edit_->hide();
    change_->setText(QStringLiteral("주소 바꾸기"));
    const QString address = edit_->text().trimmed();
    if (!address.isEmpty() && address != address_)
        emit addressEdited(address);
}

void WebJoinPanel::setAddress(const QString& address, quint16 port)
{
    address_ = address.trimmed();
    url_ = pageAddress(address, port);
    code_ = QrCode::encode(url_);
    urlLabel_->setFullText(url_);
    update();
}

QRect WebJoinPanel::codeRect() const
{
    const int top = hint_->geometry().bottom() + 6;
    return QRect((width() - CodeArea) / 2, top, CodeArea, CodeArea);
}

QRect WebJoinPanel::symbolRect() const
{
    if (code_.isNull())
        return {};
    // At the stage's design size; on the screen the modules are laid out in screen pixels.
    const int scale = CodeArea / (code_.width() + 2 * QuietModules);
    const int side = scale * code_.width();
    const QRect area = codeRect();
    return QRect(area.x() + (CodeArea - side) / 2, area.y() + (CodeArea - side) / 2, side, side);
}

void WebJoinPanel::paintEvent(QPaintEvent*)
{
    if (code_.isNull())
        return;
    QPainter painter(this);
    painter.fillRect(codeRect(), Qt::white);
    // The stage is scaled to the screen; a code scaled with it blurs and its modules come
    // out uneven, which scanners stumble over. So it is laid out in the screen's own
    // pixels: whole pixels per module, quiet zone included, drawn without smoothing.
    const QTransform toDevice = painter.deviceTransform();
    bool invertible = false;
    const QTransform fromDevice = toDevice.inverted(&invertible);
    if (!invertible)
        return;
    const QRectF area = toDevice.mapRect(QRectF(codeRect()));
    const int modules = code_.width() + 2 * QuietModules;
    const int unit = std::max(1, static_cast<int>(std::min(area.width(), area.height())) / modules);
    const int side = unit * modules;
    const QRect target(qRound(area.center().x()) - side / 2, qRound(area.center().y()) - side / 2, side, side);
    QImage symbol(modules, modules, QImage::Format_RGB32);
    symbol.fill(Qt::white);
    for (int y = 0; y < code_.height(); ++y) {
        for (int x = 0; x < code_.width(); ++x)
            symbol.setPixel(x + QuietModules, y + QuietModules, code_.pixel(x, y));
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawImage(fromDevice.mapRect(QRectF(target)),
                      symbol.scaled(side, side, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

} // namespace kelvora
