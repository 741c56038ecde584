#pragma once

#include <QFrame>

class QLineEdit;

namespace kelvora {

// "당번정하기 인쇄하기": the report's title, "인쇄설정", "인쇄하기" and "취소".
class DutyPrintPanel : public QFrame {
    Q_OBJECT

public:
    explicit DutyPrintPanel(QWidget* parent = nullptr);

    QString title() const;
    // Shows the panel in the middle of its window with the focus in the title box.
    void showCentred();

signals:
    void setupRequested();
    void printRequested();

private:
    QLineEdit* title_;
};

} // namespace kelvora
