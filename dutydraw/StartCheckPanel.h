#pragma once

#include <QFrame>

#include <string>
#include <vector>

class QPlainTextEdit;
class QPushButton;

namespace kelvora {

// "당번정하기 시작전 확인": the report of the pre-start check, "시작" (enabled only when
// nothing stands in the way) and "닫기".
class StartCheckPanel : public QFrame {
    Q_OBJECT

public:
    explicit StartCheckPanel(QWidget* parent = nullptr);

    void showReport(const std::vector<std::string>& lines, bool canStart);
    QString reportText() const;
    QPushButton* startButton() const { return start_; }

signals:
    void startRequested();
    void closeRequested();

private:
    QPlainTextEdit* report_;
    QPushButton* start_;
};

} // namespace kelvora
