#include "ui/PresentationDisplay.h"
#include "ui/PresenterKeyMap.h"
#include "ui/PresenterStage.h"

#include "support/KeyboardTyping.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

using namespace kelvora;
using Action = PresenterKeyMap::Action;

namespace {

// A stage with a button that holds the keyboard, as a stage's "확대" does once clicked, and
// a next and a back that count; it reads Enter itself while `readsEnter` is set, as the
// vote's call panel does.
class CountingStage : public QWidget, public PresenterStage {
public:
    QPushButton* button = new QPushButton(QStringLiteral("확대"), this);
    int nexts = 0;
    int backs = 0;
    bool hasBack = true;
    bool readsEnter = false;
    QString typed;

    CountingStage() { button->setGeometry(20, 20, 80, 30); }

    bool presenterNext() override
    {
        ++nexts;
        return true;
    }
    bool presenterBack() override
    {
        backs += hasBack ? 1 : 0;
        return hasBack;
    }
    bool readsKey(const QKeyEvent& event) const override
    {
        return readsEnter && (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override { typed += event->text(); }
};

QColor middlePixel(PresentationDisplay& display)
{
    const QImage shown = display.viewport()->grab().toImage();
    return shown.pixelColor(shown.rect().center());
}

} // namespace

class PresenterKeysTest : public QObject {
    Q_OBJECT

private slots:
    void keysMapToActions_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("action");
        const auto row = [](const char* name, int key, Qt::KeyboardModifiers modifiers, Action action) {
            QTest::newRow(name) << key << static_cast<int>(modifiers) << static_cast<int>(action);
        };
        row("PageDown", Qt::Key_PageDown, Qt::NoModifier, Action::Next);
        row("Right", Qt::Key_Right, Qt::NoModifier, Action::Next);
        row("Space", Qt::Key_Space, Qt::NoModifier, Action::Next);
        row("Return", Qt::Key_Return, Qt::NoModifier, Action::Next);
        row("keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, Action::Next);
        row("PageUp", Qt::Key_PageUp, Qt::NoModifier, Action::Back);
        row("Left", Qt::Key_Left, Qt::NoModifier, Action::Back);
        row("B", Qt::Key_B, Qt::NoModifier, Action::Blank);
        row("shifted B", Qt::Key_B, Qt::ShiftModifier, Action::Blank);
        row("period", Qt::Key_Period, Qt::NoModifier, Action::Blank);
        row("F5", Qt::Key_F5, Qt::NoModifier, Action::FullScreen);
        row("Escape", Qt::Key_Escape, Qt::NoModifier, Action::LeaveFullScreen);
        row("Ctrl+B is a shortcut", Qt::Key_B, Qt::ControlModifier, Action::None);
        row("Alt+Right is a shortcut", Qt::Key_Right, Qt::AltModifier, Action::None);
        row("a digit", Qt::Key_1, Qt::NoModifier, Action::None);
        row("Down", Qt::Key_Down, Qt::NoModifier, Action::None);
    }

    void keysMapToActions()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, action);
        QCOMPARE(static_cast<int>(PresenterKeyMap::action(key, Qt::KeyboardModifiers(modifiers))), action);
        QKeyEvent repeated(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), QString(), true);
        QCOMPARE(PresenterKeyMap::action(repeated), Action::None);
    }

    // Every key through the focus, as a remote sends it: next and back reach the stage and
    // not the button holding the keyboard; "B" and "." black the screen out and back; F5
    // and Escape take the display in and out of full screen.
    void everyKeyReachesTheStageThroughTheFocus()
    {
        auto* stage = new CountingStage;
        PresentationDisplay display(stage);
        display.setPresenterStage(stage);
        display.enter(QSize(800, 600), false);
        QVERIFY(QTest::qWaitForWindowActive(&display));
        // The teacher clicked "확대" on the stage: the button holds the keyboard.
        QSignalSpy clicked(stage->button, &QPushButton::clicked);
        QTest::mouseClick(display.viewport(), Qt::LeftButton, {},
                          display.mapFromScene(QPointF(stage->button->geometry().center())));
        QCOMPARE(clicked.size(), 1);
        QVERIFY(stage->button->hasFocus());
        clicked.clear();

        for (const int key : {Qt::Key_PageDown, Qt::Key_Right, Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
            test::pressKey(key, key == Qt::Key_Space ? QStringLiteral(" ") : QString());
        QCOMPARE(stage->nexts, 5);
        QCOMPARE(clicked.size(), 0);
        for (const int key : {Qt::Key_PageUp, Qt::Key_Left})
            test::pressKey(key);
        QCOMPARE(stage->backs, 2);
        stage->hasBack = false;
        test::pressKey(Qt::Key_Left);
        QCOMPARE(stage->backs, 2);

        QVERIFY(!display.blanked());
        const QColor lit = middlePixel(display);
        test::pressKey(Qt::Key_B, QStringLiteral("b"));
        QVERIFY(display.blanked());
        QCOMPARE(middlePixel(display), QColor(Qt::black));
        test::pressKey(Qt::Key_Period, QStringLiteral("."));
        QVERIFY(!display.blanked());
        QCOMPARE(middlePixel(display), lit);
        QVERIFY(stage->typed.isEmpty());

        const QRect screen = display.screen()->geometry();
        QCOMPARE(display.geometry(), screen);
        test::pressKey(Qt::Key_Escape);
        QVERIFY(display.windowMode());
        QVERIFY(!(display.windowFlags() & Qt::FramelessWindowHint));
        QCOMPARE(display.size(), QSize(800, 600));
        // The offscreen platform keeps the window made anew for window mode as its focus
        // window without telling the application it was activated again; a window manager
        // activates it.
        QApplication::setActiveWindow(&display);
        QTRY_VERIFY(QApplication::focusWidget());
        test::pressKey(Qt::Key_F5);
        QVERIFY(!display.windowMode());
        QCOMPARE(display.geometry(), screen);
        QCOMPARE(display.scale(), 1.28);
    }

    // A key the control holding the keyboard reads itself goes to it untouched; other keys
    // stay with the remote's map; without a stage behind, next and back do nothing.
    void keysTheStageReadsItselfPassThrough()
    {
        auto* stage = new CountingStage;
        stage->readsEnter = true;
        PresentationDisplay display(stage);
        display.setPresenterStage(stage);
        display.enter(QSize(800, 600), true);
        QVERIFY(QTest::qWaitForWindowActive(&display));
        stage->setFocus();
        test::pressKey(Qt::Key_Return, QStringLiteral("\r"));
        QCOMPARE(stage->nexts, 0);
        QCOMPARE(stage->typed, QStringLiteral("\r"));
        test::pressKey(Qt::Key_PageDown);
        QCOMPARE(stage->nexts, 1);
        // In window mode Escape leaves nothing and goes on to the stage.
        test::pressKey(Qt::Key_Escape, QStringLiteral("\x1b"));
        QVERIFY(display.windowMode());
        QCOMPARE(stage->typed, QStringLiteral("\r\x1b"));

        display.setPresenterStage(nullptr);
        test::pressKey(Qt::Key_PageDown);
        QCOMPARE(stage->nexts, 1);
    }
};

QTEST_MAIN(PresenterKeysTest)
#include "PresenterKeysTest.moc"
