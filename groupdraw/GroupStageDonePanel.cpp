/*
 * Builds a title and a row of action buttons once, in the constructor; after that only the title's
 * text and what is visible change. setMode does both, and it can be called again for each new run.
 * No click is handled here: the buttons are reached through the getters, and whoever holds the
 * panel connects them.
 */
#include "groupdraw/GroupStageDonePanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace kelvora {

GroupStageDonePanel::GroupStageDonePanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("donePanel"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(10);
    title_ = new QLabel(this);
    title_->setTextFormat(Qt::PlainText);
    QFont large = font();
    large.setPixelSize(26);
    large.setBold(true);
    title_->setFont(large);
    row->addWidget(title_);
    row->addStretch();
    save_ = addButton(QStringLiteral("저장하기"), "saveButton");
    print_ = addButton(QStringLiteral("인쇄"), "printButton");
    csv_ = addButton(QStringLiteral("CSV로 내보내기"), "csvButton");
    picture_ = addButton(QStringLiteral("그림으로 저장"), "pictureButton");
    startScreen_ = addButton(QStringLiteral("시작 화면으로"), "startScreenButton");
}

// Adds to the layout already installed on the panel, so the constructor must create the row first.
// The buttons appear in the order of the calls.
QPushButton* GroupStageDonePanel::addButton(const QString& text, const char* name)
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(QString::fromLatin1(name));
    QFont larger = button->font();
    larger.setPixelSize(18);
    button->setFont(larger);
    button->setMinimumHeight(44);
    // Measured after the larger font is set; with the default font the text could outgrow the
    // button.
    button->setMinimumWidth(button->fontMetrics().horizontalAdvance(text) + 32);
    // A click leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    layout()->addWidget(button);
    return button;
}

void GroupStageDonePanel::setMode(GroupRun::Mode mode)
{
    // PickOne hides everything but the start screen button; saving is offered for groups alone.
    const bool groups = mode == GroupRun::Mode::Groups;
    const bool pick = mode == GroupRun::Mode::PickOne;
    title_->setText(groups     ? QStringLiteral("모둠 정하기 완료!")
                        : pick ? QString()
                               : QStringLiteral("발표 순서 정하기 완료!"));
    title_->setVisible(!pick);
    save_->setVisible(groups);
    print_->setVisible(!pick);
    csv_->setVisible(!pick);
    picture_->setVisible(!pick);
}

} // namespace kelvora
