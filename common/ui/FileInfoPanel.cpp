#include "ui/FileInfoPanel.h"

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

FileInfoPanel::FileInfoPanel(QWidget* parent)
    : QGroupBox(QStringLiteral("현재 파일 정보"), parent)
    , date_(new QLabel(this))
    , description_(new QLineEdit(this))
    , hint_(new HintLabel(1, this))
{
    date_->setObjectName(QStringLiteral("dateLabel"));
    date_->setTextFormat(Qt::PlainText);
    description_->setObjectName(QStringLiteral("descriptionBox"));
    hint_->setObjectName(QStringLiteral("descriptionHint"));
    validator_ = new LineTextValidator(DescriptionByteLimit, this);
    description_->setValidator(validator_);
    connect(validator_, &LineTextValidator::refused, hint_, &HintLabel::showHint);
    connect(description_, &QLineEdit::textEdited, this, &FileInfoPanel::edited);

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

void FileInfoPanel::showValues(const QString& date, const QString& description)
{
    setDate(date);
    setDescription(description);
}

void FileInfoPanel::setDate(const QString& date)
{
    date_->setText(date);
}

QString FileInfoPanel::date() const
{
    return date_->text();
}

void FileInfoPanel::setDescription(const QString& description)
{
    // A description another editor wrote too long is shown and flagged; it may only
    // shrink, and the save refuses it until it fits.
    validator_->allowLoaded(description);
    description_->setText(description);
    description_->setCursorPosition(0);
}

QString FileInfoPanel::description() const
{
    return description_->text();
}

} // namespace kelvora
