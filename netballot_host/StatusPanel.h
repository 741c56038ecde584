#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace kelvora {

// The presentation's bottom panel: the stage bar, the connected count, the log and
// "NEXT ▷".
class StatusPanel : public QWidget {
    Q_OBJECT

public:
    // The log keeps this many lines; older ones go.
    static constexpr int LogLines = 500;

    explicit StatusPanel(QWidget* parent = nullptr);

    void setStage(int stage);
    void setConnected(int count);
    void clearLog();
    // Shown as plain text; a text from the network never becomes markup.
    void log(const QString& line);

    QPushButton* nextButton() const { return next_; }
    QPlainTextEdit* logView() const { return log_; }

private:
    QProgressBar* stageBar_;
    QLabel* connected_;
    QPlainTextEdit* log_;
    QPushButton* next_;
};

} // namespace kelvora
