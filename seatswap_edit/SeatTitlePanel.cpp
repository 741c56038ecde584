/*
 * Builds a small framed panel with a title field and an OK button, and passes each change of the
 * field's text on as titleChanged. The button just hides the panel, since the text has already
 * been sent while typing.
 */
#include "seatswap_edit/SeatTitlePanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvora {

SeatTitlePanel::SeatTitlePanel(QWidget* parent) : QFrame(parent), field_(new QLineEdit(this))
{
    setObjectName(QStringLiteral("titlePanel"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    field_->setObjectName(QStringLiteral("titleField"));
    auto* ok = new QPushButton(QStringLiteral("확인"), this);
    ok->setObjectName(QStringLiteral("titleOk"));
    auto* row = new QHBoxLayout;
    row->addWidget(field_, 1);
    row->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("제목 변경"), this));
    layout->addLayout(row);
    resize(320, 80);
    connect(field_, &QLineEdit::textChanged, this, &SeatTitlePanel::titleChanged);
    connect(ok, &QPushButton::clicked, this, &QWidget::hide);
}

void SeatTitlePanel::showFor(const QString& title)
{
    if (parentWidget())
        move((parentWidget()->width() - width()) / 2, (parentWidget()->height() - height()) / 2);
    // setText also emits titleChanged when the text differs from what the field held, so receivers
    // hear of this fill too.
    field_->setText(title);
    show();
    raise();
    field_->setFocus();
}

} // namespace kelvora
