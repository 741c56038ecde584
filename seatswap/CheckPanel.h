#pragma once

#include "seatswap/PreStartCheck.h"

#include <QFrame>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kelvora {

// "자리바꾸기 시작전 확인": the pre-start check's lines, its result and "시작" / "닫기".
class CheckPanel : public QFrame {
    Q_OBJECT

public:
    explicit CheckPanel(QWidget* parent = nullptr);

    void showReport(const PreStartCheck::Report& report);

    QPlainTextEdit* memo() const { return memo_; }
    QLabel* resultLabel() const { return result_; }
    QPushButton* startButton() const { return start_; }
    QPushButton* closeButton() const { return close_; }

private:
    QPlainTextEdit* memo_;
    QLabel* result_;
    QPushButton* start_;
    QPushButton* close_;
};

} // namespace kelvora
