#include "ui/PresentationDisplay.h"

#include "core/StageScreenChoice.h"
#include "ui/PresenterKeyMap.h"
#include "ui/PresenterStage.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QGraphicsProxyWidget>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <limits>

namespace kelvora {

PresentationDisplay::PresentationDisplay(QWidget* stage, QWidget* parent) : QGraphicsView(parent), stage_(stage)
{
    // The stage reads the runner's keys (number keys, arrows), so it must be able to hold
    // the keyboard focus inside the scene.
    if (stage_->focusPolicy() == Qt::NoFocus)
        stage_->setFocusPolicy(Qt::StrongFocus);
    auto* scene = new QGraphicsScene(this);
    proxy_ = scene->addWidget(stage_);
    // The black screen lies over the stage, which runs on beneath it.
    blank_ = scene->addRect(QRectF(), Qt::NoPen, Qt::black);
    blank_->setZValue(std::numeric_limits<double>::max());
    blank_->hide();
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
    // A stage's controls hold the keyboard inside the scene, so a remote's keys are read
    // on their way to whichever of them has it.
    qApp->installEventFilter(this);
    // Queued: while a screen goes, Qt is still moving its windows elsewhere.
    connect(qApp, &QGuiApplication::screenAdded, this, &PresentationDisplay::followScreens, Qt::QueuedConnection);
    connect(qApp, &QGuiApplication::screenRemoved, this, &PresentationDisplay::followScreens, Qt::QueuedConnection);
}

void PresentationDisplay::enter(const QSize& designSize, bool windowMode)
{
    windowMode_ = windowMode;
    designSize_ = designSize;
    stage_->setFixedSize(designSize);
    proxy_->setGeometry(QRectF(QPointF(0, 0), designSize));
    scene()->setSceneRect(QRectF(QPointF(0, 0), designSize));
    blank_->setRect(scene()->sceneRect());
    if (!screenSettingFile_.isEmpty())
        screenSetting_ = StageScreenSetting::load(QFile::encodeName(screenSettingFile_).toStdString());
    // The teacher's screen is the one the start window is on as the stage opens; failing
    // that, the window the teacher last used (F5 on the stage keeps the one found before).
    if (teacherWindow_)
        teacherScreen_ = teacherWindow_->screen();
    else if (QWidget* active = QApplication::activeWindow(); active && active != this)
        teacherScreen_ = active->screen();
    QScreen* target = stageScreen();

    if (windowMode) {
        setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
        setScreen(target);
        placeWindow(designSize, target);
        showNormal();
        // Once shown the window's own frame is known: place it again by that frame.
        placeWindow(designSize, target);
    } else {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        placeFullScreen(target);
    }
    fitStage();
    takeKeyboard();
}

void PresentationDisplay::placeFullScreen(QScreen* screen)
{
    // A full-screen window moves between screens as a plain one, then fills its new screen.
    if (isFullScreen() && this->screen() != screen)
        setWindowState(Qt::WindowNoState);
    setScreen(screen);
    // Without a window manager showFullScreen() alone does not resize the window.
    setGeometry(screen->geometry());
    showFullScreen();
}

QScreen* PresentationDisplay::teacherScreen() const
{
    if (teacherWindow_ && teacherWindow_->screen())
        return teacherWindow_->screen();
    return teacherScreen_ ? teacherScreen_.data() : QGuiApplication::primaryScreen();
}

QScreen* PresentationDisplay::stageScreen() const
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    std::vector<StageScreenChoice::Screen> described;
    for (const QScreen* screen : screens)
        described.push_back({screen->name().toStdString(), screen->geometry().width(), screen->geometry().height()});
    const int picked = StageScreenChoice::pick(described, static_cast<int>(screens.indexOf(teacherScreen())),
                                               screenSetting_);
    return picked >= 0 ? screens[picked] : QGuiApplication::primaryScreen();
}

void PresentationDisplay::followScreens()
{
    if (!isVisible() || designSize_.isEmpty())
        return;
    QScreen* target = stageScreen();
    if (!target)
        return;
    if (windowMode_) {
        setScreen(target);
        placeWindow(designSize_, target);
    } else {
        placeFullScreen(target);
    }
    fitStage();
}

bool PresentationDisplay::blanked() const
{
    return blank_->isVisible();
}

void PresentationDisplay::setBlanked(bool on)
{
    blank_->setVisible(on);
}

bool PresentationDisplay::takesKey(const QObject* receiver) const
{
    const auto* widget = qobject_cast<const QWidget*>(receiver);
    if (!widget || !isVisible())
        return false;
    // A field the teacher types in on the stage (the address shown to the students) keeps
    // its keys: Enter confirms it, a "." is part of the address.
    const QWidget* focus = stage_->focusWidget();
    if (focus && focus->isVisible() && focus->testAttribute(Qt::WA_InputMethodEnabled))
        return false;
    return widget == this || widget == viewport() || widget == stage_ || stage_->isAncestorOf(widget);
}

bool PresentationDisplay::presenterKey(const QKeyEvent& event)
{
    switch (PresenterKeyMap::action(event)) {
    case PresenterKeyMap::Action::None:
        return false;
    // On a stage the remote's keys are the remote's even where the stage has nothing to do
    // for them now: a Space must not press whichever button the teacher clicked last.
    case PresenterKeyMap::Action::Next:
        if (!presenter_ || presenter_->readsKey(event))
            return false;
        presenter_->presenterNext();
        return true;
    case PresenterKeyMap::Action::Back:
        if (!presenter_ || presenter_->readsKey(event))
            return false;
        presenter_->presenterBack();
        return true;
    case PresenterKeyMap::Action::Blank:
        setBlanked(!blanked());
        return true;
    case PresenterKeyMap::Action::FullScreen:
        enter(designSize_, false);
        return true;
    case PresenterKeyMap::Action::LeaveFullScreen:
        if (windowMode_)
            return false;
        enter(designSize_, true);
        return true;
    }
    return false;
}

bool PresentationDisplay::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && takesKey(watched))
        return presenterKey(static_cast<const QKeyEvent&>(*event));
    return QGraphicsView::eventFilter(watched, event);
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

void PresentationDisplay::placeWindow(const QSize& designSize, QScreen* screen)
{
    const QMargins frame = expectedFrame();
    const QRect place = windowPlace(designSize, screen->availableGeometry(), frame);
    setFixedSize(place.size());
    move(place.topLeft() - QPoint(frame.left(), frame.top()));
}

void PresentationDisplay::takeKeyboard()
{
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
    scene()->setFocusItem(proxy_, Qt::ActiveWindowFocusReason);
    // A control of the stage that had the focus keeps it (and gets it back when the window
    // was made anew for the other mode); otherwise the stage takes it.
    QWidget* holder = stage_->focusWidget() ? stage_->focusWidget() : stage_;
    holder->setFocus(Qt::ActiveWindowFocusReason);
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
