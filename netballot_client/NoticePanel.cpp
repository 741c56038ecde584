/*
 * Lays out a fixed notice, a large title over a smaller text, with a button below when a caption
 * is given.
 */
#include "netballot_client/NoticePanel.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvora {

NoticePanel::NoticePanel(const QString& title, const QString& text, const QString& button, QWidget* parent)
    : QWidget(parent)
{
    auto* titleLabel = new QLabel(title, this);
    QFont font = titleLabel->font();
    font.setPointSize(20);
    font.setBold(true);
    titleLabel->setFont(font);
    titleLabel->setAlignment(Qt::AlignCenter);
    auto* textLabel = new QLabel(text, this);
    QFont textFont = textLabel->font();
    textFont.setPointSize(13);
    textLabel->setFont(textFont);
    textLabel->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 30, 40, 30);
    // This stretch and the equal one after the text keep both labels vertically centred.
    layout->addStretch(1);
    layout->addWidget(titleLabel);
    layout->addSpacing(20);
    layout->addWidget(textLabel);
    layout->addStretch(1);
    // Without a caption button_ stays null, so button() may be used only on panels built with one.
    // Clicks are left for the owner to connect.
    if (!button.isEmpty()) {
        button_ = new QPushButton(button, this);
        button_->setMinimumSize(120, 36);
        layout->addWidget(button_, 0, Qt::AlignCenter);
    }
}

} // namespace kelvora
