#pragma once

#include <QGraphicsView>

class QGraphicsProxyWidget;

namespace kelvora {

// The window a runner presents in. Full screen: a borderless window over the whole
// screen, black, with the stage at its design size scaled evenly to fill it (the display
// mode is never changed). Window mode: a fixed window whose client area is the design size,
// or on a screen too small for it, that size scaled down evenly to fit the screen.
// Dialogs over the stage go through QtDialogs, which makes them windows of this display.
class PresentationDisplay : public QGraphicsView {
    Q_OBJECT

public:
    // Takes the stage, a widget without a parent, on which the runner builds its window.
    explicit PresentationDisplay(QWidget* stage, QWidget* parent = nullptr);

    // Sizes the stage to the design size, shows the display in the chosen mode and gives
    // the stage the keyboard focus, so the runner's keys reach it at once.
    void enter(const QSize& designSize, bool windowMode);

    QWidget* stage() const { return stage_; }
    bool windowMode() const { return windowMode_; }
    // Screen pixels per stage pixel.
    double scale() const { return transform().m11(); }

    // Window mode's client area on a screen: the design size where it fits, else the
    // largest size of the design's shape whose framed window fits the available area;
    // centred in that area.
    static QRect windowPlace(const QSize& designSize, const QRect& available, const QMargins& frame);

signals:
    // The window was closed (the runners end there).
    void closed();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QMargins expectedFrame() const;
    void placeWindow(const QSize& designSize);
    void fitStage();
    void takeKeyboard();

    QWidget* stage_;
    QGraphicsProxyWidget* proxy_;
    bool windowMode_ = true;
};

} // namespace kelvora
