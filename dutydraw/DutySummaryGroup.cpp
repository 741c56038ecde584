/*
 * Shows a document's date, description and counts, and hands the first two back. showDocument
 * fills the widgets and applyTo reads them again, so the widgets themselves hold the values and no
 * document is kept. The counts are worked out by DutyAssignmentEngine on each showDocument and are
 * not written back.
 */
#include "dutydraw/DutySummaryGroup.h"

#include "dutydraw/DutyAssignmentEngine.h"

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

// Only the labels whose text changes get an object name, by which they can be found; the fixed
// captions pass none.
QLabel* plainLabel(const QString& text, QWidget* parent, const char* name = nullptr)
{
    QLabel* label = gui::plainLabel(text, parent);
    if (name)
        label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

DutySummaryGroup::DutySummaryGroup(QWidget* parent)
    : QGroupBox(QStringLiteral("파일 요약 정보"), parent)
    , date_(plainLabel(QStringLiteral("2008-01-01"), this, "dateLabel"))
    , description_(new QLineEdit(QStringLiteral("(설명)"), this))
    , students_(plainLabel(QStringLiteral("전체 0명"), this, "studentCount"))
    , genders_(plainLabel(QStringLiteral("(남자 0명, 여자 0명)"), this, "genderCount"))
    , duties_(plainLabel(QStringLiteral("전체 0개"), this, "dutyCount"))
{
    description_->setObjectName(QStringLiteral("descriptionBox"));
    auto* hint = new HintLabel(1, this);
    // Input beyond the byte limit is refused by the validator, and the refusal brings up the hint
    // below the box, so the teacher sees why typing has no effect.
    auto* validator = new LineTextValidator(DescriptionByteLimit, this);
    description_->setValidator(validator);
    connect(validator, &LineTextValidator::refused, hint, &HintLabel::showHint);

    auto* layout = new QGridLayout(this);
    layout->setVerticalSpacing(4);
    layout->addWidget(plainLabel(QStringLiteral("최종 수정 날짜"), this), 0, 0);
    layout->addWidget(date_, 0, 1, 1, 2);
    layout->addWidget(plainLabel(QStringLiteral("설명"), this), 1, 0);
    layout->addWidget(description_, 1, 1, 1, 2);
    layout->addWidget(hint, 2, 1, 1, 2);
    layout->addWidget(plainLabel(QStringLiteral("학생수"), this), 3, 0);
    layout->addWidget(students_, 3, 1);
    layout->addWidget(genders_, 3, 2);
    layout->addWidget(plainLabel(QStringLiteral("당번 개수"), this), 4, 0);
    layout->addWidget(duties_, 4, 1);
    layout->setColumnStretch(2, 1);
}

void DutySummaryGroup::showDocument(const DutyDrawDocument& document)
{
    date_->setText(QString::fromStdString(document.lastModified));
    description_->setText(QString::fromStdString(document.description));
    description_->setCursorPosition(0);
    const auto counts = DutyAssignmentEngine::count(document.students, document.duties);
    // The total is boys plus girls and not the number of rows: five students, one of them with an
    // empty gender, show as 4.
    students_->setText(QStringLiteral("전체 %1명").arg(counts.boys + counts.girls));
    genders_->setText(QStringLiteral("(남자 %1명, 여자 %2명)").arg(counts.boys).arg(counts.girls));
    duties_->setText(QStringLiteral("전체 %1개").arg(counts.duties));
}

void DutySummaryGroup::applyTo(DutyDrawDocument& document) const
{
    // The date goes back as the label's text, so it returns exactly as it was shown.
    document.lastModified = date_->text().toStdString();
    document.description = description_->text().toStdString();
}

} // namespace kelvora
