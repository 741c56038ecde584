#pragma once

#include <QGroupBox>

class QLabel;
class QLineEdit;

namespace kelvora {

// "현재 파일 정보": the date of the last save and the one-line description.
class DutyFileInfoPanel : public QGroupBox {
    Q_OBJECT

public:
    explicit DutyFileInfoPanel(QWidget* parent = nullptr);

    void setDate(const QString& date);
    QString date() const;
    void setDescription(const QString& description);
    QString description() const;

signals:
    // The teacher typed in the description, which a save writes.
    void descriptionEdited();

private:
    QLabel* date_;
    QLineEdit* description_;
};

} // namespace kelvora
