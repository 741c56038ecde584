#include "ui/PresentationDisplay.h"

#include <QCloseEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace kelvora {

PresentationDisplay::PresentationDisplay(QWidget* stage, QWidget* parent) : QGraphicsView(parent), stage_(stage)
{
    // The stage reads the runner's keys (number keys, arrows), so it must be able to hold
    // the keyboard focus inside the scene.
    if (stage_->focusPolicy() == Qt::NoFocus)
        stage_->setFocusPolicy(Qt::StrongFocus);
    auto* scene = new QGraphicsScene(this);
    proxy_ = scene->addWidget(stage_);
    setScene(scene);
    setBackgroundBrush(Qt::black);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignCenter);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // A stage changes a few seats or a bar at a time; repainting the whole scaled screen for
    // each change costs a full-screen smooth transform many times a second.
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
}

void PresentationDisplay::enter(const QSize& designSize, bool windowMode)
{
    windowMode_ = windowMode;
    stage_->setFixedSize(designSize);
    proxy_->setGeometry(QRectF(QPointF(0, 0), designSize));
    scene()->setSceneRect(QRectF(QPointF(0, 0), designSize));

    if (windowMode) {
        setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
        placeWindow(designSize);
        showNormal();
        // Once shown the window's own frame is known: place it again by that frame.
        placeWindow(designSize);
    } else {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        // Without a window manager showFullScreen() alone does not resize the window.
        setGeometry(screen()->geometry());
        showFullScreen();
    }
    fitStage();
    takeKeyboard();
}

QRect PresentationDisplay::windowPlace(const QSize& designSize, const QRect& available, const QMargins& frame)
{
    const QRect room = available.marginsRemoved(frame);
    QSize size = designSize;
    if (size.width() > room.width() || size.height() > room.height())
        size = designSize.scaled(room.size(), Qt::KeepAspectRatio);
    QRect place(QPoint(0, 0), size);
    place.moveCenter(room.center());
    return place;
}

QMargins PresentationDisplay::expectedFrame() const
{
    // Before the display is first shown its own frame is unknown; a window shown before it
    // wears the same window manager's frame; failing both, allow for a usual title bar.
    QList<QWindow*> windows {windowHandle()};
    windows += QGuiApplication::topLevelWindows();
    for (const QWindow* window : windows)
        if (window && window->isVisible() && !window->frameMargins().isNull())
            return window->frameMargins();
    return {1, 30, 1, 1};
}

void PresentationDisplay::placeWindow(const QSize& designSize)
{
    const QMargins frame = expectedFrame();
    const QRect place = windowPlace(designSize, screen()->availableGeometry(), frame);
    setFixedSize(place.size());
    move(place.topLeft() - QPoint(frame.left(), frame.top()));
}

void PresentationDisplay::takeKeyboard()
{
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
    scene()->setFocusItem(proxy_, Qt::ActiveWindowFocusReason);
    // A control of the stage that had the focus keeps it; otherwise the stage takes it.
    if (!stage_->focusWidget())
        stage_->setFocus(Qt::ActiveWindowFocusReason);
}

void PresentationDisplay::fitStage()
{
    const QRectF stage = scene()->sceneRect();
    if (stage.isEmpty())
        return;
    const QSize area = viewport()->size();
    // fitInView() keeps a margin of a few pixels, which would blur a window-mode stage
    // shown at its own size; the even scale is computed here instead.
    const double factor = std::min(area.width() / stage.width(), area.height() / stage.height());
    setTransform(QTransform::fromScale(factor, factor));
    centerOn(stage.center());
}

void PresentationDisplay::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    fitStage();
}

void PresentationDisplay::closeEvent(QCloseEvent* event)
{
    QGraphicsView::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}

} // namespace kelvora
