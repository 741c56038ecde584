#pragma once

#include <QWidget>

namespace kelvora {

// The top of a runner's start window: "설정" on the left, the module's name in bold and
// the package line in the middle, "종료" on the right.
class RunnerTitleBar : public QWidget {
    Q_OBJECT

public:
    // `moduleLine` reads like "Kelvora 2 당번정하기 모듈 v 2.07".
    explicit RunnerTitleBar(const QString& moduleLine, QWidget* parent = nullptr);

signals:
    void settingsRequested();
    void quitRequested();
};

} // namespace kelvora
