#pragma once

#include <QGroupBox>

class QLabel;
class QLineEdit;

namespace kelvora {

class HintLabel;
class LineTextValidator;

// "현재 파일 정보" of every editor: the date of the last save and the one-line description.
// A description typed is an edit of the document, or closing would drop it without asking.
class FileInfoPanel : public QGroupBox {
    Q_OBJECT

public:
    explicit FileInfoPanel(QWidget* parent = nullptr);

    // Shows a document's values; emits nothing.
    void showValues(const QString& date, const QString& description);
    void setDate(const QString& date);
    QString date() const;
    void setDescription(const QString& description);
    QString description() const;

signals:
    // The teacher changed the description (setDescription() is no edit).
    void edited();

private:
    QLabel* date_;
    QLineEdit* description_;
    HintLabel* hint_;
    LineTextValidator* validator_ = nullptr;
};

} // namespace kelvora
