#pragma once

#include "kelvora/LauncherPanel.h"

#include <QTimer>

class QLabel;

namespace kelvora {

// "Kelvora 2 업데이트": the version in use, the result of the last check, "지금 확인하기"
// and "Go!" to the update guide page.
class UpdatePanel : public LauncherPanel {
    Q_OBJECT
public:
    static constexpr int BlinkIntervalMs = 200;

    UpdatePanel(const QString& versionText, QWidget* parent);

    // Shows the result; a blinking label stops blinking.
    void setResult(const QString& text);
    // The result label's visibility toggles until the next setResult().
    void startBlinking();
    bool blinking() const { return blink_.isActive(); }

signals:
    void checkRequested();
    void goRequested();

private:
    QLabel* result_;
    QTimer blink_;
};

} // namespace kelvora
