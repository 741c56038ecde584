/*
 * Shows a seat file's date, description and counts in a group box of three columns. The
 * constructor puts in start texts, which stay until the show methods replace them. The description
 * is the one value that can be edited; a validator limits it to what a line of the file can hold,
 * and its refusals are passed on as the group's own signal.
 */
#include "seatswap/FileSummaryGroup.h"

#include "core/ByteReader.h"
#include "ui/LineTextValidator.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace kelvora {
namespace {

// Plain text mode keeps a text that looks like markup from being rendered. The name is optional:
// the value labels get one, the captions do not. The parent owns the label.
QLabel* label(const QString& text, QWidget* parent, const char* name = nullptr)
{
    auto* created = new QLabel(text, parent);
    created->setTextFormat(Qt::PlainText);
    if (name)
        created->setObjectName(QString::fromLatin1(name));
    return created;
}

} // namespace

FileSummaryGroup::FileSummaryGroup(QWidget* parent) : QGroupBox(QStringLiteral("파일 요약 정보"), parent)
{
    // Captions in the first column; the values, or a total and its boys and girls, beside them.
    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(4);
    grid->setColumnMinimumWidth(0, 90);
    grid->setColumnMinimumWidth(1, 68);
    grid->setColumnStretch(2, 1);
    grid->addWidget(label(QStringLiteral("최종 수정 날짜"), this), 0, 0);
    date_ = label(QStringLiteral("2008-01-01"), this, "SummaryDate");
    grid->addWidget(date_, 0, 1, 1, 2);
    grid->addWidget(label(QStringLiteral("설명"), this), 1, 0);
    description_ = new QLineEdit(QStringLiteral("(설명)"), this);
    description_->setObjectName(QStringLiteral("SummaryDescription"));
    grid->addWidget(description_, 1, 1, 1, 2);
    // The description is a whole line of the file: what a line read takes, less CR LF.
    validator_ = new LineTextValidator(ByteReader::MaxLineBytes - 2, this);
    description_->setValidator(validator_);
    connect(validator_, &LineTextValidator::refused, this, &FileSummaryGroup::descriptionRefused);
    // Returns the label it has placed, so a value label can be created, put in its cell and stored
    // in its field in one statement.
    const auto add = [grid](QLabel* shown, int row, int column) {
        grid->addWidget(shown, row, column);
        return shown;
    };
    add(label(QStringLiteral("학생수"), this), 2, 0);
    studentsTotal_ = add(label(QStringLiteral("전체 0명"), this, "StudentsTotal"), 2, 1);
    studentsLine_ = add(label(QStringLiteral("(남자 0명, 여자 0명)"), this, "StudentsLine"), 2, 2);
    add(label(QStringLiteral("자리 개수"), this), 3, 0);
    seatsTotal_ = add(label(QStringLiteral("전체 0개"), this, "SeatsTotal"), 3, 1);
    seatsLine_ = add(label(QStringLiteral("(남자 0개, 여자 0개)"), this, "SeatsLine"), 3, 2);
    add(label(QStringLiteral("배치된 학생"), this), 4, 0);
    placedTotal_ = add(label(QStringLiteral("전체 0명"), this, "PlacedTotal"), 4, 1);
    placedLine_ = add(label(QStringLiteral("(남자 0명, 여자 0명)"), this, "PlacedLine"), 4, 2);
}

void FileSummaryGroup::showDate(const QString& date)
{
    date_->setText(date);
}

void FileSummaryGroup::showDescription(const QString& description)
{
    // The validator must hear of the loaded text first, because QLineEdit consults it as soon as
    // the text is set.
    validator_->allowLoaded(description);
    description_->setText(description);
    // Setting the text leaves the cursor at its end, which would scroll a long description to its
    // tail; position 0 shows the beginning.
    description_->setCursorPosition(0);
}

QString FileSummaryGroup::description() const
{
    return description_->text();
}

void FileSummaryGroup::showCounts(const SeatFileCounts& counts)
{
    // Each total comes from the counts object, not from the labels. With 12 boys and 13 girls the
    // two chained arg calls fill %1 and then %2, giving "(남자 12명, 여자 13명)".
    studentsTotal_->setText(QStringLiteral("전체 %1명").arg(counts.students()));
    studentsLine_->setText(QStringLiteral("(남자 %1명, 여자 %2명)").arg(counts.boys).arg(counts.girls));
    seatsTotal_->setText(QStringLiteral("전체 %1개").arg(counts.seats()));
    seatsLine_->setText(QStringLiteral("(남자 %1개, 여자 %2개)").arg(counts.boySeats).arg(counts.girlSeats));
    placedTotal_->setText(QStringLiteral("전체 %1명").arg(counts.placed()));
    placedLine_->setText(QStringLiteral("(남자 %1명, 여자 %2명)").arg(counts.placedBoys).arg(counts.placedGirls));
}

} // namespace kelvora
