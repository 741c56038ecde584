#pragma once

#include <QFrame>

class QMovie;

namespace kelvora {

// The panel a runner's start window shows between "시작" and its presentation: one line
// of text over the built-in loading animation, which runs only while the panel shows.
class LoadingPanel : public QFrame {
    Q_OBJECT

public:
    // baseFolder: where the built-in "image/loading.gif" is looked up first.
    LoadingPanel(const QString& text, const QString& baseFolder, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QMovie* movie_;
};

} // namespace kelvora
