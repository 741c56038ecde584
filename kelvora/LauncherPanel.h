#pragma once

#include <QFrame>

class QPushButton;
class QVBoxLayout;

namespace kelvora {

// A panel shown over the launcher window: a title bar, the panel's own content and the
// "확인" button at the bottom, which hides it.
class LauncherPanel : public QFrame {
    Q_OBJECT
public:
    LauncherPanel(const QString& title, const QSize& size, QWidget* parent);

    // Shows the panel centred over its window, above everything else there.
    void showCentred();

protected:
    QVBoxLayout* content() const { return content_; }
    // What "확인" does; the panels that keep something do it before hiding.
    virtual void accept();

private:
    QVBoxLayout* content_;
};

} // namespace kelvora
