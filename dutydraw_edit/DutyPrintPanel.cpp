/*
 * Builds the small framed box that asks for the report's title before printing. Its setup and
 * print buttons just pass their clicks on as signals, so the owner does the work and reads title()
 * when it needs the text. The frame starts hidden and showCentred() brings it up. Of its three
 * buttons, the cancel button alone hides it from in here, so after printing the owner has to do
 * that.
 */
#include "dutydraw_edit/DutyPrintPanel.h"

#include "dutydraw_edit/engine/DutyReportLayout.h"

#include "ui/GuiTools.h"
#include "ui/LineTextValidator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvora {

DutyPrintPanel::DutyPrintPanel(QWidget* parent)
    : QFrame(parent)
    , title_(new QLineEdit(gui::fromUtf8(DutyReportLayout::DefaultTitle), this))
{
    // The window's tests look up the panel and its title box by these object names.
    setObjectName(QStringLiteral("printPanel"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    title_->setObjectName(QStringLiteral("printTitle"));
    title_->setValidator(new LineTextValidator(1000, this));

    auto* heading = gui::plainLabel(QStringLiteral("당번정하기 인쇄하기"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    auto* setup = new QPushButton(QStringLiteral("인쇄설정"), this);
    auto* print = new QPushButton(QStringLiteral("인쇄하기"), this);
    auto* cancel = new QPushButton(QStringLiteral("취소"), this);

    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(gui::plainLabel(QStringLiteral("제목"), this));
    titleRow->addWidget(title_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(setup);
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(titleRow);
    layout->addLayout(buttons);

    connect(setup, &QPushButton::clicked, this, &DutyPrintPanel::setupRequested);
    connect(print, &QPushButton::clicked, this, &DutyPrintPanel::printRequested);
    connect(cancel, &QPushButton::clicked, this, &QWidget::hide);
    resize(360, 120);
    // Without this a child widget appears together with its parent window.
    hide();
}

QString DutyPrintPanel::title() const
{
    return title_->text();
}

void DutyPrintPanel::showCentred()
{
    // A child widget moves in its parent's coordinates: in a window 834 wide, the panel at its
    // initial 360 gets x = (834 - 360) / 2 = 237.
    if (QWidget* window = parentWidget())
        move((window->width() - width()) / 2, (window->height() - height()) / 2);
    show();
    // Brings the panel above sibling widgets that would otherwise cover it.
    raise();
    title_->setFocus();
}

} // namespace kelvora
