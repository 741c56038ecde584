#include "seatswap/FileSummaryGroup.h"

#include "core/ByteReader.h"
#include "ui/LineTextValidator.h"

#include <QLabel>
#include <QLineEdit>

namespace kelvora {
namespace {

QLabel* label(const QString& text, QWidget* parent, const QRect& geometry, const char* name = nullptr)
{
    auto* created = new QLabel(text, parent);
    created->setTextFormat(Qt::PlainText);
    created->setGeometry(geometry);
    if (name)
        created->setObjectName(QString::fromLatin1(name));
    return created;
}

} // namespace

FileSummaryGroup::FileSummaryGroup(QWidget* parent) : QGroupBox(QStringLiteral("파일 요약 정보"), parent)
{
    label(QStringLiteral("최종 수정 날짜"), this, QRect(10, 22, 90, 20));
    date_ = label(QStringLiteral("2008-01-01"), this, QRect(104, 22, 120, 20), "SummaryDate");
    label(QStringLiteral("설명"), this, QRect(10, 46, 90, 20));
    description_ = new QLineEdit(QStringLiteral("(설명)"), this);
    description_->setObjectName(QStringLiteral("SummaryDescription"));
    description_->setGeometry(104, 44, 200, 22);
    // The description is a whole line of the file: what a line read takes, less CR LF.
    validator_ = new LineTextValidator(ByteReader::MaxLineBytes - 2, this);
    description_->setValidator(validator_);
    connect(validator_, &LineTextValidator::refused, this, &FileSummaryGroup::descriptionRefused);
    label(QStringLiteral("학생수"), this, QRect(10, 72, 90, 20));
    studentsTotal_ = label(QStringLiteral("전체 0명"), this, QRect(104, 72, 70, 20), "StudentsTotal");
    studentsLine_ = label(QStringLiteral("(남자 0명, 여자 0명)"), this, QRect(176, 72, 140, 20), "StudentsLine");
    label(QStringLiteral("자리 개수"), this, QRect(10, 94, 90, 20));
    seatsTotal_ = label(QStringLiteral("전체 0개"), this, QRect(104, 94, 70, 20), "SeatsTotal");
    seatsLine_ = label(QStringLiteral("(남자 0개, 여자 0개)"), this, QRect(176, 94, 140, 20), "SeatsLine");
    label(QStringLiteral("배치된 학생"), this, QRect(10, 116, 90, 20));
    placedTotal_ = label(QStringLiteral("전체 0명"), this, QRect(104, 116, 70, 20), "PlacedTotal");
    placedLine_ = label(QStringLiteral("(남자 0명, 여자 0명)"), this, QRect(176, 116, 140, 20), "PlacedLine");
}

void FileSummaryGroup::showDate(const QString& date)
{
    date_->setText(date);
}

void FileSummaryGroup::showDescription(const QString& description)
{
    validator_->allowLoaded(description);
    description_->setText(description);
    description_->setCursorPosition(0);
}

QString FileSummaryGroup::description() const
{
    return description_->text();
}

void FileSummaryGroup::showCounts(const SeatFileCounts& counts)
{
    studentsTotal_->setText(QStringLiteral("전체 %1명").arg(counts.students()));
    studentsLine_->setText(QStringLiteral("(남자 %1명, 여자 %2명)").arg(counts.boys).arg(counts.girls));
    seatsTotal_->setText(QStringLiteral("전체 %1개").arg(counts.seats()));
    seatsLine_->setText(QStringLiteral("(남자 %1개, 여자 %2개)").arg(counts.boySeats).arg(counts.girlSeats));
    placedTotal_->setText(QStringLiteral("전체 %1명").arg(counts.placed()));
    placedLine_->setText(QStringLiteral("(남자 %1명, 여자 %2명)").arg(counts.placedBoys).arg(counts.placedGirls));
}

} // namespace kelvora
