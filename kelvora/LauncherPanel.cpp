/*
 * Lays out a fixed-size child panel with a title, a stretching content area and a confirm button.
 * Subclasses fill the area through content() and may override accept() to act on the button before
 * the panel hides. The panel starts hidden, and showCentred() brings it up.
 */
#include "kelvora/LauncherPanel.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvora {

LauncherPanel::LauncherPanel(const QString& title, const QSize& size, QWidget* parent)
    : QFrame(parent)
    , content_(new QVBoxLayout)
{
    setFixedSize(size);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    // Qt style sheets write the "::" of a namespaced class as "--". Naming the class keeps the
    // border off the child widgets.
    setStyleSheet(QStringLiteral("kelvora--LauncherPanel { background: #ffffff; border: 1px solid #1f3a68; }"));
    // Lifts the panel off the window below it.
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(18);
    shadow->setOffset(0, 3);
    shadow->setColor(QColor(0, 0, 0, 90));
    setGraphicsEffect(shadow);

    auto* titleLabel = new QLabel(title, this);
    titleLabel->setTextFormat(Qt::PlainText);
    titleLabel->setStyleSheet(
        QStringLiteral("background: #1f3a68; color: white; font-weight: bold; padding: 5px 8px;"));

    auto* ok = new QPushButton(QStringLiteral("확인"), this);
    ok->setMinimumWidth(80);
    // accept() is virtual, so the click reaches a subclass's override.
    connect(ok, &QPushButton::clicked, this, &LauncherPanel::accept);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 0, 12, 0);
    buttons->addStretch();
    buttons->addWidget(ok);

    content_->setContentsMargins(12, 8, 12, 4);
    content_->setSpacing(8);

    auto* layout = new QVBoxLayout(this);
    // The margin of 1 keeps the title bar from covering the panel's border.
    layout->setContentsMargins(1, 1, 1, 10);
    layout->setSpacing(0);
    layout->addWidget(titleLabel);
    layout->addLayout(content_, 1);
    layout->addLayout(buttons);
    hide();
}

void LauncherPanel::showCentred()
{
    // The position is worked out at each showing, relative to the parent: a panel 400 wide in a
    // window of 612 goes to x = 106.
    if (QWidget* window = parentWidget())
        move((window->width() - width()) / 2, (window->height() - height()) / 2);
    raise();
    show();
}

void LauncherPanel::accept()
{
    hide();
}

} // namespace kelvora
