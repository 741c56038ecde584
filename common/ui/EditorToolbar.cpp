/*
 * Lays out the editor's top bar and connects its buttons to the same controller slots that the
 * menu uses. Going the other way, the controller's signals update the title and enable saving, so
 * the bar must exist before the first document is started or opened.
 */
#include "ui/EditorToolbar.h"

#include "ui/DocumentController.h"
#include "ui/TitleStrip.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>

namespace kelvora {

EditorToolbar::EditorToolbar(DocumentController& controller, const EditorMenu::About& about, QWidget* window)
    : QWidget(window)
{
    setFixedHeight(Height);
    // The menu gets the window and not the toolbar, because it measures its position from it,
    // closes it and lays the about panel over it.
    menu_ = new EditorMenu(controller, about, window);
    auto* menuButton = new QPushButton(QStringLiteral("메뉴 ▼"), this);
    menuButton->setObjectName(QStringLiteral("menuButton"));
    auto* newButton = new QPushButton(QStringLiteral("New"), this);
    auto* openButton = new QPushButton(QStringLiteral("열기"), this);
    saveButton_ = new QPushButton(QStringLiteral("저장"), this);
    saveButton_->setEnabled(false);

    auto* strip = new QFrame(this);
    strip->setFrameShape(QFrame::StyledPanel);
    strip->setFrameShadow(QFrame::Sunken);
    title_ = new TitleStrip(strip);
    title_->setObjectName(QStringLiteral("titleStrip"));
    // documentNameChanged reports only later changes, so the current name is fetched once here.
    title_->setText(controller.documentName());
    auto* stripLayout = new QHBoxLayout(strip);
    stripLayout->setContentsMargins(1, 1, 1, 1);
    stripLayout->addWidget(title_);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(menuButton);
    layout->addSpacing(6);
    layout->addWidget(newButton);
    layout->addWidget(openButton);
    layout->addWidget(saveButton_);
    layout->addSpacing(6);
    // The stretch factor gives the strip the width that the buttons leave over.
    layout->addWidget(strip, 1);

    connect(menuButton, &QPushButton::clicked, menu_, &EditorMenu::showAtMenuButton);
    connect(newButton, &QPushButton::clicked, &controller, &DocumentController::newDocument);
    connect(openButton, &QPushButton::clicked, &controller, &DocumentController::openDocument);
    connect(saveButton_, &QPushButton::clicked, &controller, &DocumentController::save);
    connect(&controller, &DocumentController::documentNameChanged, title_, &TitleStrip::setText);
    // Nothing here disables the button again, so after the first document it stays usable even
    // without unsaved changes.
    connect(&controller, &DocumentController::documentReplaced, saveButton_, [this] { saveButton_->setEnabled(true); });
}

} // namespace kelvora
