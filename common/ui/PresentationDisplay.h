#pragma once

#include "core/StageScreenSetting.h"

#include <QGraphicsView>
#include <QPointer>

class QGraphicsProxyWidget;
class QGraphicsRectItem;
class QKeyEvent;
class QScreen;

namespace kelvora {

class PresenterStage;

// The window a runner presents in. Full screen: a borderless window over the whole
// screen, black, with the stage at its design size scaled evenly to fill it (the display
// mode is never changed). Window mode: a fixed window whose client area is the design size,
// or on a screen too small for it, that size scaled down evenly to fit the screen.
// Dialogs over the stage go through QtDialogs, which makes them windows of this display.
//
// The stage goes to the teacher's "발표 화면" (StageScreenSetting): with a projector beside
// the teacher's screen it opens there, and it follows screens connected and removed while
// it runs. A presenter remote's keys (PresenterKeyMap) work on every stage: next and back
// go to the stage's PresenterStage, "B" and "." black the screen out and back, F5 enters
// full screen and Escape leaves it.
class PresentationDisplay : public QGraphicsView {
    Q_OBJECT

public:
    // Takes the stage, a widget without a parent, on which the runner builds its window.
    explicit PresentationDisplay(QWidget* stage, QWidget* parent = nullptr);

    // Sizes the stage to the design size, shows the display in the chosen mode and gives
    // the stage the keyboard focus, so the runner's keys reach it at once.
    void enter(const QSize& designSize, bool windowMode);

    // The window the teacher works in (the start window): its screen is the teacher's.
    void setTeacherWindow(QWidget* window) { teacherWindow_ = window; }
    // Where the teacher's "발표 화면" is kept; read at every enter(). Without a file the
    // setting given here holds ("자동" unless set).
    void setScreenSettingFile(const QString& path) { screenSettingFile_ = path; }
    void setScreenSetting(const StageScreenSetting& setting) { screenSetting_ = setting; }
    // The stage that answers the remote's next and back; none answers while it is unset.
    void setPresenterStage(PresenterStage* stage) { presenter_ = stage; }

    // The screen the stage goes to now: the teacher's choice where it is connected, else
    // another screen than the teacher's, the largest.
    QScreen* stageScreen() const;
    QScreen* teacherScreen() const;
    // "B" or ".": the whole stage black, running on behind.
    bool blanked() const;
    void setBlanked(bool on);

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
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QMargins expectedFrame() const;
    void placeWindow(const QSize& designSize, QScreen* screen);
    void placeFullScreen(QScreen* screen);
    // A screen came or went: the stage moves to the screen it belongs on now.
    void followScreens();
    bool takesKey(const QObject* receiver) const;
    bool presenterKey(const QKeyEvent& event);
    void fitStage();
    void takeKeyboard();

    QWidget* stage_;
    QGraphicsProxyWidget* proxy_;
    QGraphicsRectItem* blank_;
    bool windowMode_ = true;
    QSize designSize_;
    QPointer<QWidget> teacherWindow_;
    QPointer<QScreen> teacherScreen_;
    QString screenSettingFile_;
    StageScreenSetting screenSetting_;
    PresenterStage* presenter_ = nullptr;
};

} // namespace kelvora
