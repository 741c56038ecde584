#pragma once

#include "core/DutyDrawDocument.h"

#include <QGroupBox>

class QLabel;
class QLineEdit;

namespace kelvora {

// "파일 요약 정보" of the start window: the file's date, its description (which the
// teacher may change for this run) and the counts of students and duties.
class DutySummaryGroup : public QGroupBox {
    Q_OBJECT

public:
    explicit DutySummaryGroup(QWidget* parent = nullptr);

    void showDocument(const DutyDrawDocument& document);
    // Writes the date and the description into a document about to be read into or saved.
    void applyTo(DutyDrawDocument& document) const;

private:
    QLabel* date_;
    QLineEdit* description_;
    QLabel* students_;
    QLabel* genders_;
    QLabel* duties_;
};

} // namespace kelvora
