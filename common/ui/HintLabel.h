#pragma once

#include <QLabel>
#include <QTimer>

namespace kelvora {

// A one-line note under an input box that says why something typed was refused. It keeps
// its height while empty, so the layout does not jump, and clears itself after a while.
class HintLabel : public QLabel {
    Q_OBJECT

public:
    static constexpr int ShownMs = 5000;

    // `lines`: the height kept, in lines; longer hints wrap within it.
    explicit HintLabel(int lines = 1, QWidget* parent = nullptr);

    void showHint(const QString& hint);

private:
    QTimer timer_;
};

} // namespace kelvora
