#pragma once

#include <QTimer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kelvora {

// The client's first panel: the teacher's address and port, the red warning that blinks
// when they are not right, and the status box over the panel.
class ConnectPanel : public QWidget {
    Q_OBJECT

public:
    static constexpr int BlinkIntervalMs = 200;
    static constexpr int BlinkTicks = 6;

    explicit ConnectPanel(QWidget* parent = nullptr);

    QString address() const;
    QString port() const;
    void setInputsEnabled(bool enabled);
    // Plain text: the status may carry text from the network.
    void showStatus(const QString& text);
    // The status of an attempt under way, with "취소" to end it.
    void showAttempt(const QString& text);
    void hideStatus();
    // Blinks the warning for 1.2 s, then enables the inputs again and hides the status.
    void startBlink();
    bool isBlinking() const { return blink_.isActive(); }

signals:
    void connectRequested();
    void cancelRequested();

private:
    void blinkTick();

    QLineEdit* address_;
    QLineEdit* port_;
    QLabel* addressLabel_;
    QLabel* portLabel_;
    QLabel* warning_;
    QPushButton* connect_;
    QLabel* status_;
    QPushButton* cancel_;
    QTimer blink_;
    int blinkCount_ = 0;
};

} // namespace kelvora
