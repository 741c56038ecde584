/*
 * Opens the launcher window, alone or with one of three panels, and asks layoutFaults() for
 * controls or texts that do not fit. init() prepares a folder with a settings file before each
 * row, because the window reads that file from the current directory when it is built.
 */
#include "kelvora/LauncherWindow.h"

#include "ui/ScriptedDialogs.h"
#include "ui/tests/support/RecordingModuleStarter.h"
#include "ui/tests/support/RecordingPageOpener.h"
#include "ui/tests/support/ScreenFit.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace kelvora;
using namespace kelvora::test;

class LauncherLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // No fetch at start: the window is laid out as it first shows.
        QVERIFY(folder_.isValid());
        QVERIFY(QDir::setCurrent(folder_.path()));
        QFile settings(QStringLiteral("setup.vtd"));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        // The first two zeros turn off the version and notice checks; the file is flushed when
        // `settings` leaves scope.
        settings.write("0000");
    }

    void windowAndPanelsFitTheScreen_data()
    {
        QTest::addColumn<QString>("panel");
        QTest::newRow("window") << QString();
        QTest::newRow("설정") << QStringLiteral("설정");
        QTest::newRow("업데이트") << QStringLiteral("업데이트");
        QTest::newRow("정보") << QStringLiteral("정보");
    }

    // The window and each of its panels: every control in reach, no text cut.
    void windowAndPanelsFitTheScreen()
    {
        QFETCH(QString, panel);
        ScriptedDialogs dialogs;
        RecordingModuleStarter modules;
        RecordingPageOpener pages;
        LauncherWindow window(
            {dialogs, modules, pages, SiteSettings::resolve(std::nullopt, "http://127.0.0.1:9"), true});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // An empty panel name measures the bare window; otherwise the button with that text opens
        // the panel first.
        if (!panel.isEmpty()) {
            QPushButton* opener = nullptr;
            for (QPushButton* button : window.findChildren<QPushButton*>())
                if (button->text() == panel)
                    opener = button;
            QVERIFY(opener);
            opener->click();
        }
        const QStringList faults = layoutFaults(window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        // Opening a panel must not raise a message box either; the scripted dialogs would have
        // recorded it.
        QVERIFY(dialogs.shown().isEmpty());
    }

private:
    QTemporaryDir folder_;
};

QTEST_MAIN(LauncherLayoutTest)
#include "LauncherLayoutTest.moc"
