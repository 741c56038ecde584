/*
 * Runs the stage window on simulated screens and checks where it goes, how large it is drawn and
 * what happens when a screen disappears or returns. Each test puts a start window on one screen,
 * hands it and a screen setting to a PresentationDisplay and calls enter(). Screens are shared by
 * the whole program, so both are restored before and after each test. The last tests cover a
 * message box opened from the stage and the picker that stores the chosen screen.
 */
#include "ui/PresentationDisplay.h"
#include "ui/QtDialogs.h"
#include "ui/StageScreenPicker.h"

#include "core/FileIo.h"
#include "support/OffscreenScreens.h"

#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace kelvora;
using kelvora::test::screenNamed;
using kelvora::test::setOffscreenScreens;

namespace {

const QRect Laptop(0, 0, 1366, 768);
// The projector begins at x 1366, right where the laptop ends, so the two rectangles share no
// pixel and a position belongs to one screen.
const QRect Projector(1366, 0, 1920, 1080);
const QSize Design(800, 600);

bool bothScreens()
{
    // The list replaces the whole set of screens. Leaving a name out of it is how the tests
    // disconnect a screen.
    return setOffscreenScreens({{QStringLiteral("laptop"), Laptop}, {QStringLiteral("projector"), Projector}});
}

// The start window, on the screen the teacher works at.
std::unique_ptr<QWidget> teacherWindowOn(const QString& screenName)
{
    auto window = std::make_unique<QWidget>();
    // The named screen has to be connected, as its geometry is used below without a null check.
    QScreen* screen = screenNamed(screenName);
    window->setScreen(screen);
    window->setGeometry(QRect(screen->geometry().topLeft() + QPoint(100, 100), QSize(772, 472)));
    window->show();
    return window;
}

// An empty name gives the automatic setting. A setting also holds a size, so a name that is not
// connected, such as "HDMI-2", gets 1920x1080 in place of a real one.
StageScreenSetting settingNamed(const QString& name)
{
    if (name.isEmpty())
        return {};
    const QScreen* screen = screenNamed(name);
    const QSize size = screen ? screen->geometry().size() : QSize(1920, 1080);
    return StageScreenSetting::chosen(name.toStdString(), size.width(), size.height());
}

} // namespace

// The stage on the projector: "발표 화면" against the screens connected and the screen the
// start window is on, in full screen and in window mode; and the stage following screens
// removed and connected while it runs.
class StageScreenTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(bothScreens()); }
    // QtTest calls this even after a failed check, so a test that stops with the projector removed
    // does not spoil the next one.
    void cleanup() { QVERIFY(bothScreens()); }

    void theStageGoesToItsScreen_data()
    {
        QTest::addColumn<QString>("teacher");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("windowMode");
        QTest::addColumn<QString>("expected");
        // Automatic means the screen the teacher is not using. A chosen screen is taken even if
        // the start window is on it, and a chosen one that is missing counts as automatic.
        QTest::newRow("자동, teacher at the laptop") << "laptop" << "" << false << "projector";
        QTest::newRow("자동, teacher at the projector") << "projector" << "" << false << "laptop";
        QTest::newRow("자동, window mode") << "laptop" << "" << true << "projector";
        QTest::newRow("chosen: the laptop itself") << "laptop" << "laptop" << false << "laptop";
        QTest::newRow("chosen: the projector") << "projector" << "projector" << false << "projector";
        QTest::newRow("chosen, not connected: 자동") << "laptop" << "HDMI-2" << false << "projector";
    }

    void theStageGoesToItsScreen()
    {
        QFETCH(QString, teacher);
        QFETCH(QString, chosen);
        QFETCH(bool, windowMode);
        QFETCH(QString, expected);
        const auto start = teacherWindowOn(teacher);
        PresentationDisplay display(new QWidget);
        // The start window and the setting are handed over before enter(), which is what places
        // the stage.
        display.setTeacherWindow(start.get());
        display.setScreenSetting(settingNamed(chosen));
        display.enter(Design, windowMode);
        QVERIFY(QTest::qWaitForWindowExposed(&display));

        QScreen* target = screenNamed(expected);
        QCOMPARE(display.stageScreen(), target);
        QCOMPARE(display.screen(), target);
        if (windowMode) {
            // In window mode the frame with its title bar must fit the area left free by the
            // desktop, and the content keeps its design size. In full screen the stage covers the
            // whole screen.
            QVERIFY(target->availableGeometry().contains(display.frameGeometry()));
            QCOMPARE(display.size(), Design);
        } else {
            QCOMPARE(display.geometry(), target->geometry());
        }
        // The start window stays where the teacher has it.
        QCOMPARE(start->screen(), screenNamed(teacher));
    }

    void theStageFollowsAScreenRemovedAndConnected()
    {
        const auto start = teacherWindowOn(QStringLiteral("laptop"));
        auto* stage = new QLabel(QStringLiteral("자리바꾸기"));
        PresentationDisplay display(stage);
        display.setTeacherWindow(start.get());
        display.enter(Design, false);
        QVERIFY(QTest::qWaitForWindowExposed(&display));
        QCOMPARE(display.geometry(), Projector);
        // The smaller of the two ratios decides, so the stage fits whole: 1920 / 800 = 2.4 and
        // 1080 / 600 = 1.8.
        QCOMPARE(display.scale(), 1.8);

        // The projector's cable is pulled: the stage comes to the laptop instead of vanishing.
        QVERIFY(setOffscreenScreens({{QStringLiteral("laptop"), Laptop}}));
        // The move follows the change of screens through the event loop, so the check is repeated
        // until it holds or times out.
        QTRY_COMPARE(display.geometry(), Laptop);
        QCOMPARE(display.screen(), screenNamed(QStringLiteral("laptop")));
        QVERIFY(display.isVisible());
        QVERIFY(display.isFullScreen());
        // On the laptop 1366 / 800 is about 1.71 and 768 / 600 = 1.28, so the height decides
        // again. The stage itself stays at 800 x 600; only the scale changes.
        QCOMPARE(display.scale(), 1.28);
        QCOMPARE(stage->size(), Design);

        // Plugged in again: back to the projector.
        QVERIFY(bothScreens());
        QTRY_COMPARE(display.geometry(), Projector);
        QCOMPARE(display.screen(), screenNamed(QStringLiteral("projector")));
        QCOMPARE(display.scale(), 1.8);
    }

    void aWindowModeStageFollowsTooAndStaysWhole()
    {
        const auto start = teacherWindowOn(QStringLiteral("laptop"));
        PresentationDisplay display(new QWidget);
        display.setTeacherWindow(start.get());
        display.enter(Design, true);
        QVERIFY(QTest::qWaitForWindowExposed(&display));
        QCOMPARE(display.screen(), screenNamed(QStringLiteral("projector")));
        QVERIFY(setOffscreenScreens({{QStringLiteral("laptop"), Laptop}}));
        // The whole frame is tested, not just the top left corner: a window left partly outside
        // the laptop would fail.
        QTRY_VERIFY(Laptop.contains(display.frameGeometry()));
        QVERIFY(!display.isFullScreen());
        QCOMPARE(display.size(), Design);
    }

    // A question asked from the stage on the projector opens on the teacher's screen.
    void aDialogFromTheStageOpensOnTheTeachersScreen()
    {
        const auto start = teacherWindowOn(QStringLiteral("laptop"));
        auto* stage = new QWidget;
        auto* save = new QPushButton(QStringLiteral("저장하기!"), stage);
        PresentationDisplay display(stage);
        display.setTeacherWindow(start.get());
        display.enter(Design, false);
        QVERIFY(QTest::qWaitForWindowExposed(&display));
        QCOMPARE(display.screen(), screenNamed(QStringLiteral("projector")));

        QScreen* shownOn = nullptr;
        QRect shownAt;
        // message() returns only once its box is closed, so the timer is set beforehand and fires
        // inside the box's own event loop. Without it the test would wait for a click that never
        // comes. The captured locals are still alive then.
        QTimer::singleShot(0, this, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
                    // Screen and geometry are noted before done() closes the box. If no box is
                    // found, shownOn stays null and the comparison below fails.
                    shownOn = box->screen();
                    shownAt = box->geometry();
                    box->done(QMessageBox::Ok);
                }
        });
        QtDialogs dialogs;
        dialogs.message(save, QStringLiteral("자리바꾸기"), QStringLiteral("저장 성공!"), Dialogs::Icon::Information);
        QCOMPARE(shownOn, screenNamed(QStringLiteral("laptop")));
        QVERIFY(Laptop.contains(shownAt));
    }

    // "발표 화면": "자동" and every screen by name and size; the choice goes into its own
    // file, and a chosen screen that is removed stays chosen, marked as not connected.
    void thePickerKeepsTheChoiceInItsOwnFile()
    {
        QTemporaryDir folder;
        const QString file = folder.filePath(QString::fromLatin1(StageScreenSetting::FileName));
        StageScreenPicker picker;
        picker.setSettingsFile(file);
        // There is no file yet, so loading leaves the choice at automatic. The list holds that
        // entry and the two screens.
        picker.load();
        QComboBox* list = picker.list();
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->itemText(0), QStringLiteral("자동"));
        QCOMPARE(list->itemText(1), QStringLiteral("laptop (1366x768)"));
        QCOMPARE(list->itemText(2), QStringLiteral("projector (1920x1080)"));
        QVERIFY(picker.setting().isAutomatic());

        list->setCurrentIndex(2);
        picker.save();
        // The file holds name, width and height, each followed by a semicolon.
        QCOMPARE(readFileBytes(file.toStdString()).value_or(""), "projector;1920;1080;");

        QVERIFY(setOffscreenScreens({{QStringLiteral("laptop"), Laptop}}));
        // The entry for the missing screen stays in the list with a note added, so the count is
        // still 3 and the selection is kept.
        QTRY_COMPARE(list->currentText(), QStringLiteral("projector (1920x1080) - 연결 안 됨"));
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->itemText(1), QStringLiteral("laptop (1366x768)"));
        QCOMPARE(picker.setting(), StageScreenSetting::chosen("projector", 1920, 1080));

        StageScreenPicker reopened;
        reopened.setSettingsFile(file);
        reopened.load();
        QCOMPARE(reopened.setting(), StageScreenSetting::chosen("projector", 1920, 1080));
        // With the projector gone, the size in this text can only come from the file.
        QCOMPARE(reopened.list()->currentText(), QStringLiteral("projector (1920x1080) - 연결 안 됨"));
        // A display given the file goes by it: the projector is gone, so "자동" holds.
        PresentationDisplay display(new QWidget);
        display.setScreenSettingFile(file);
        display.enter(Design, false);
        QCOMPARE(display.screen(), screenNamed(QStringLiteral("laptop")));
    }
};

QTEST_MAIN(StageScreenTest)
#include "StageScreenTest.moc"
