#pragma once

#include <QGroupBox>

class QLabel;
class QLineEdit;

namespace kelvora {

class HintLabel;

// "현재 파일 정보": the date of the last save and the description. A save writes the
// description, so typing in it emits edited().
class SeatFileInfoPanel : public QGroupBox {
    Q_OBJECT

public:
    explicit SeatFileInfoPanel(QWidget* parent = nullptr);

    // Shows values; emits nothing.
    void showValues(const QString& date, const QString& description);
    void setDate(const QString& date);
    QString date() const;
    QString description() const;

signals:
    void edited();

private:
    QLabel* date_;
    QLineEdit* description_;
    HintLabel* hint_;
};

} // namespace kelvora
