#pragma once

#include <QFrame>

namespace kelvora {

// "고급 도구": the tools that act on every seat at once.
class SeatToolsPanel : public QFrame {
    Q_OBJECT

public:
    enum Tool { DeactivateEmpty = 0, ActivateAll = 1, FixAll = 2, UnfixAll = 3 };

    explicit SeatToolsPanel(QWidget* parent = nullptr);

    // The question each tool asks first.
    static QString question(Tool tool);

signals:
    void toolChosen(int tool);
};

} // namespace kelvora
