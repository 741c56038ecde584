/*
 * Shows the date and the description of the current file and lets the user type in the description
 * alone. Typing goes through the validator first, whose refusal brings up the hint; what it
 * accepts emits edited(). Values set by the program go straight to the widgets and stay silent.
 */
#include "seatswap_edit/SeatFileInfoPanel.h"

#include "core/ByteReader.h"
#include "ui/HintLabel.h"
#include "ui/LineTextValidator.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace kelvora {
namespace {

// The description is a whole line of the file: what a line read takes, less CR LF.
constexpr std::size_t DescriptionByteLimit = ByteReader::MaxLineBytes - 2;

} // namespace

SeatFileInfoPanel::SeatFileInfoPanel(QWidget* parent)
    : QGroupBox(QStringLiteral("현재 파일 정보"), parent)
    , date_(new QLabel(this))
    , description_(new QLineEdit(this))
    , hint_(new HintLabel(1, this))
{
    date_->setObjectName(QStringLiteral("dateLabel"));
    date_->setTextFormat(Qt::PlainText);
    description_->setObjectName(QStringLiteral("descriptionBox"));
    hint_->setObjectName(QStringLiteral("descriptionHint"));
    auto* validator = new LineTextValidator(DescriptionByteLimit, this);
    description_->setValidator(validator);
    connect(validator, &LineTextValidator::refused, hint_, &HintLabel::showHint);
    // textEdited, unlike textChanged, is not sent for setText(), which is why showValues() can
    // fill the box without emitting edited().
    connect(description_, &QLineEdit::textEdited, this, &SeatFileInfoPanel::edited);

    auto* layout = new QGridLayout(this);
    layout->setHorizontalSpacing(8);
    layout->setVerticalSpacing(2);
    layout->addWidget(new QLabel(QStringLiteral("최종 수정 날짜"), this), 0, 0);
    layout->addWidget(date_, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("설명"), this), 1, 0);
    layout->addWidget(description_, 1, 1);
    layout->addWidget(hint_, 2, 1);
    layout->setColumnStretch(1, 1);
}

void SeatFileInfoPanel::showValues(const QString& date, const QString& description)
{
    date_->setText(date);
    description_->setText(description);
    // setText() leaves the cursor at the end; moved to the start, a description longer than the
    // box shows its beginning.
    description_->setCursorPosition(0);
}

void SeatFileInfoPanel::setDate(const QString& date)
{
    date_->setText(date);
}

QString SeatFileInfoPanel::date() const
{
    return date_->text();
}

QString SeatFileInfoPanel::description() const
{
    return description_->text();
}

} // namespace kelvora
