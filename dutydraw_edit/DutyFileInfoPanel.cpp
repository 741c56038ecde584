/*
 * Shows a file's date as a plain label and its description as an editable line. The two widgets
 * are the only store: the setters write their text and the getters read it back. Typing passes a
 * validator with a byte limit, whose refusals bring up the hint below the line.
 */
#include "dutydraw_edit/DutyFileInfoPanel.h"

#include "core/ByteReader.h"
#include "ui/GuiTools.h"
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

DutyFileInfoPanel::DutyFileInfoPanel(QWidget* parent)
    : QGroupBox(QStringLiteral("현재 파일 정보"), parent)
    , date_(gui::plainLabel({}, this))
    , description_(new QLineEdit(this))
{
    date_->setObjectName(QStringLiteral("dateLabel"));
    description_->setObjectName(QStringLiteral("descriptionBox"));
    auto* hint = new HintLabel(1, this);
    auto* validator = new LineTextValidator(DescriptionByteLimit, this);
    description_->setValidator(validator);
    connect(validator, &LineTextValidator::refused, hint, &HintLabel::showHint);
    // textEdited reports typing but not setText(), so loading a description through
    // setDescription() does not count as an edit.
    connect(description_, &QLineEdit::textEdited, this, &DutyFileInfoPanel::descriptionEdited);

    auto* layout = new QGridLayout(this);
    layout->setHorizontalSpacing(8);
    layout->setVerticalSpacing(2);
    layout->addWidget(gui::plainLabel(QStringLiteral("최종 수정 날짜"), this), 0, 0);
    layout->addWidget(date_, 0, 1);
    layout->addWidget(gui::plainLabel(QStringLiteral("설명"), this), 1, 0);
    layout->addWidget(description_, 1, 1);
    layout->addWidget(hint, 2, 1);
    layout->setColumnStretch(1, 1);
}

void DutyFileInfoPanel::setDate(const QString& date)
{
    date_->setText(date);
}

QString DutyFileInfoPanel::date() const
{
    return date_->text();
}

void DutyFileInfoPanel::setDescription(const QString& description)
{
    description_->setText(description);
    // setText() leaves the cursor at the end, which would scroll a long description to its tail;
    // this shows its beginning.
    description_->setCursorPosition(0);
}

QString DutyFileInfoPanel::description() const
{
    return description_->text();
}

} // namespace kelvora
