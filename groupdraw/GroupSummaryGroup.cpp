/*
 * Shows the summary of an opened file as a two-column grid of captions and values. The constructor
 * creates the value labels as children of the box, with start texts that stand until showDocument
 * first runs. showDocument then writes every one of them again, so nothing from an earlier file
 * remains. No copy of the document is kept, so a changed document shows only after another call.
 */
#include "groupdraw/GroupSummaryGroup.h"

#include "ui/FittedTextLabel.h"
#include "ui/GuiTools.h"

#include <QGridLayout>
#include <QLabel>

namespace kelvora {
namespace {

// Hands the label back so that naming fits inside the constructor's initializer list.
QLabel* named(QLabel* label, const char* name)
{
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

GroupSummaryGroup::GroupSummaryGroup(QWidget* parent)
    : QGroupBox(QStringLiteral("파일 요약 정보"), parent)
    , students_(named(gui::plainLabel(QStringLiteral("전체 0명 (남자 0명, 여자 0명)"), this), "studentCount"))
    , groups_(named(gui::plainLabel(QStringLiteral("-"), this), "groupCount"))
    , rules_(named(gui::plainLabel(QStringLiteral("0개"), this), "ruleCount"))
    , history_(named(gui::plainLabel(QStringLiteral("0번"), this), "historyCount"))
    , picks_(named(gui::plainLabel(QStringLiteral("0명"), this), "pickCount"))
    , date_(named(gui::plainLabel(QStringLiteral("-"), this), "dateLabel"))
    , description_(new FittedTextLabel(this, 11))
    , source_(named(gui::plainLabel(QString(), this), "sourceNote"))
{
    description_->setObjectName(QStringLiteral("descriptionLabel"));
    description_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Keeps room for two text lines even while the description is empty or short.
    description_->setMinimumHeight(description_->fontMetrics().height() * 2);
    source_->setWordWrap(true);
    auto* layout = new QGridLayout(this);
    layout->setVerticalSpacing(4);
    const QString captions[] = {QStringLiteral("학생수"),     QStringLiteral("모둠"),
                                QStringLiteral("규칙"),       QStringLiteral("지난 모둠 기록"),
                                QStringLiteral("한 명 뽑기"), QStringLiteral("최종 수정 날짜"),
                                QStringLiteral("설명")};
    // Paired with the captions by index: both arrays need the same order, and the loop's 7 has to
    // match their length.
    QLabel* values[] = {students_, groups_, rules_, history_, picks_, date_, description_};
    for (int row = 0; row < 7; ++row) {
        layout->addWidget(gui::plainLabel(captions[row], this), row, 0, Qt::AlignTop);
        layout->addWidget(values[row], row, 1);
    }
    // Row 7 follows the value rows 0 to 6, and the note spans both columns.
    layout->addWidget(source_, 7, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    // Row 8 holds no widget; it takes the spare height, so the rows above stay packed at the top.
    layout->setRowStretch(8, 1);
}

void GroupSummaryGroup::showDocument(const GroupDrawDocument& document, GroupStartSource::Kind kind, int rules)
{
    const auto counts = document.students.counts();
    const int students = document.students.studentCount();
    students_->setText(
        QStringLiteral("전체 %1명 (남자 %2명, 여자 %3명)").arg(students).arg(counts.boys).arg(counts.girls));
    const GroupSettings& settings = document.settings;
    // In Count mode a groupCount of 6 shows "6모둠"; otherwise a groupSize of 4 shows "4명씩".
    groups_->setText(settings.mode == GroupSettings::SizeMode::Count
                         ? QStringLiteral("%1모둠").arg(settings.groupCount)
                         : QStringLiteral("%1명씩").arg(settings.groupSize));
    rules_->setText(QStringLiteral("%1개").arg(rules));
    history_->setText(QStringLiteral("%1번").arg(document.history.rounds.size()));
    picks_->setText(QStringLiteral("%1명 중 %2명 뽑음").arg(students).arg(document.picked.size()));
    date_->setText(document.lastModified.empty() ? QStringLiteral("-") : QString::fromStdString(document.lastModified));
    description_->setFullText(QString::fromStdString(document.description));
    // A group file sets an empty text, which removes the note a student list opened before it
    // left.
    source_->setText(kind == GroupStartSource::Kind::StudentsOnly
                         ? QStringLiteral("학생 명단만 불러왔습니다. 규칙 없이 모둠을 정합니다.")
                         : QString());
}

} // namespace kelvora
