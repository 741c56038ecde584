#pragma once

#include "seating/OpenedSeatFile.h"

#include <QGroupBox>

class QLabel;
class QLineEdit;

namespace kelvora {

class LineTextValidator;

// "파일 요약 정보": the last modification date, the description (editable, saved with the
// result, refusing what its line in the file cannot hold) and the counts of students, seats and placed students.
class FileSummaryGroup : public QGroupBox {
    Q_OBJECT

public:
    explicit FileSummaryGroup(QWidget* parent = nullptr);

    void showDate(const QString& date);
    void showDescription(const QString& description);
    QString description() const;
    void showCounts(const SeatFileCounts& counts);

    QLabel* dateLabel() const { return date_; }
    QLineEdit* descriptionBox() const { return description_; }
    QLabel* studentsTotal() const { return studentsTotal_; }
    QLabel* studentsLine() const { return studentsLine_; }
    QLabel* seatsTotal() const { return seatsTotal_; }
    QLabel* seatsLine() const { return seatsLine_; }
    QLabel* placedTotal() const { return placedTotal_; }
    QLabel* placedLine() const { return placedLine_; }

signals:
    // Something typed into the description was refused; the hint says why.
    void descriptionRefused(const QString& hint);

private:
    LineTextValidator* validator_;
    QLabel* date_;
    QLineEdit* description_;
    QLabel* studentsTotal_;
    QLabel* studentsLine_;
    QLabel* seatsTotal_;
    QLabel* seatsLine_;
    QLabel* placedTotal_;
    QLabel* placedLine_;
};

} // namespace kelvora
