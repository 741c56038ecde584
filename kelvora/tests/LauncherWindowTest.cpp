/*
 * Drives a whole LauncherWindow through its buttons, check boxes and tray menu and compares what
 * it shows, starts, opens and writes. The Launcher struct builds the window with recorders in
 * place of the outside services, and a local test server plays the maker's site. init() moves each
 * test into an empty folder, and writeSettings() has to put setup.vtd there before the Launcher is
 * created, because the window reads the file at construction. Network results arrive when a
 * waiting macro runs the event loop, so the state before the first answer can be checked right
 * after construction.
 */
#include "kelvora/LauncherWindow.h"
#include "core/Cp949.h"
#include "kelvora/HttpTextFetcher.h"
#include "kelvora/LauncherTray.h"
#include "kelvora/UpdatePanel.h"
#include "kelvora/tests/support/TestHttpServer.h"
#include "ui/FittedTextLabel.h"
#include "ui/ScriptedDialogs.h"
#include "ui/tests/support/KeyboardTyping.h"
#include "ui/tests/support/RecordingModuleStarter.h"
#include "ui/tests/support/RecordingPageOpener.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using kelvora::Dialogs;
using kelvora::LauncherWindow;
using kelvora::ScriptedDialogs;

namespace {

// Half a second of silence makes a request fail, so the tests with a mute server end well inside
// WaitMs.
constexpr int NetworkTimeoutMs = 500;
// Long enough for the start delay, a request and the shortened timeout.
constexpr int WaitMs = 4000;

// A fixture that cannot be opened comes back empty, the same as an empty one. KELVORA_TEST_DATA
// has to be a string literal for the paths to join.
QByteArray fixture(const QString& name)
{
    QFile file(QStringLiteral(KELVORA_TEST_DATA "/tests/fixtures/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes to the current directory, so init() must have run. The four characters stand for update
// check, notice, tray icon and hiding on start, in that order: "1000" asks for the version check
// alone. The file is closed on return, before the window reads it.
void writeSettings(const QByteArray& bytes)
{
    QFile file(QStringLiteral("setup.vtd"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Programs are expected beside the test's own executable, whatever the current directory is.
QString programPath(const char* program)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(program));
}

// A launcher window with recording stand-ins for the dialogs, the processes and the browser.
struct Launcher {
    // The window is declared after the recorders it uses, so it is destroyed before them.
    ScriptedDialogs dialogs;
    RecordingModuleStarter modules;
    RecordingPageOpener pages;
    std::unique_ptr<LauncherWindow> window;
    std::unique_ptr<QSignalSpy> quit;

    explicit Launcher(const QString& site, bool trayAvailable = true)
    {
        window = std::make_unique<LauncherWindow>(kelvora::LauncherServices {
            dialogs, modules, pages, kelvora::SiteSettings::resolve(std::nullopt, site.toStdString()), trayAvailable});
        // Set before the event loop runs, so it is in place when the first request goes out.
        window->setNetworkTimeout(NetworkTimeoutMs);
        // Records the wish to quit instead of acting on it, so a test can go on with the same
        // window afterwards.
        quit = std::make_unique<QSignalSpy>(window.get(), &LauncherWindow::quitRequested);
        window->show();
    }

    // The visible control with this text, where several panels have one ("확인").
    template <typename T> T* withText(const QString& text) const
    {
        // The first match is taken even when hidden, and a later visible one replaces it. With
        // three "확인" buttons and the second panel open, the result moves from the first to the
        // second and stays there.
        T* found = nullptr;
        for (T* widget : window->findChildren<T*>())
            if (widget->text() == text && (!found || widget->isVisible()))
                found = widget;
        // Ends the test program, because callers use the pointer without checking it.
        if (!found)
            qFatal("no control with the text %s", qPrintable(text));
        return found;
    }
    QPushButton* button(const QString& text) const { return withText<QPushButton>(text); }
    QCheckBox* checkBox(const QString& text) const { return withText<QCheckBox>(text); }
    QLabel* label(const char* name) const { return window->findChild<QLabel*>(QString::fromLatin1(name)); }
    QString notice() const { return label("noticeLine")->text(); }
    QString status() const { return label("statusLine")->text(); }
    // As the tests below expect it: 0 while unknown, checking or failed, 1 for the current
    // version, 2 for a newer one. A missing property would also read as 0.
    int statusIcon() const { return label("statusIcon")->property("status").toInt(); }
    QLabel* result() const { return label("resultLabel"); }
    kelvora::LauncherTray* tray() const { return window->findChild<kelvora::LauncherTray*>(); }
    QSystemTrayIcon* trayIcon() const { return tray()->findChild<QSystemTrayIcon*>(); }

    void click(const QString& text) const { QTest::mouseClick(button(text), Qt::LeftButton); }
    void triggerTrayItem(const QString& text) const
    {
        // Texts are compared with their "&" key marks, as in "자리바꾸기(&S)", so a changed key makes
        // the lookup fail too.
        for (QAction* action : tray()->menu()->findChildren<QAction*>())
            if (action->text() == text) {
                action->trigger();
                return;
            }
        QFAIL(qPrintable(QStringLiteral("no tray menu item ") + text));
    }
    QList<bool> options() const
    {
        // Same order as the characters of setup.vtd, which lets a row's list be read against the
        // file's name.
        return {checkBox(QStringLiteral("실행시 업데이트 자동 확인"))->isChecked(),
                checkBox(QStringLiteral("실행시 공지사항 확인"))->isChecked(),
                checkBox(QStringLiteral("트레이 아이콘 사용"))->isChecked(),
                checkBox(QStringLiteral("기능 수행시 트레이 아이콘에 숨기"))->isChecked()};
    }
};

} // namespace

class LauncherWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void readsTheSettingsFileAtStart_data();
    void readsTheSettingsFileAtStart();
    void comparesThePublishedVersion_data();
    void comparesThePublishedVersion();
    void showsTheFirstLineOfTheNotice_data();
    void showsTheFirstLineOfTheNotice();
    void longNoticeWrapsInsideItsBox_data();
    void longNoticeWrapsInsideItsBox();
    void endsEveryFailureInTheFailureTexts_data();
    void endsEveryFailureInTheFailureTexts();
    void yesToTheQuestionOpensTheUpdatePageAndEnds();
    void checkingAgainStopsTheBlinking();

    void startsModulesFromTheProgramFolder();
    void hidesOnModuleStartOnlyWithTheTray_data();
    void hidesOnModuleStartOnlyWithTheTray();
    void reportsAProgramThatCannotBeStarted_data();
    void reportsAProgramThatCannotBeStarted();
    void settingsPanelWritesOnlyOnOk();
    void opensThePagesOfTheSite();
    void endsByButtonAndTrayMenu();
    void titleLeavesOtherCaptionsAlone();

private:
    std::unique_ptr<QTemporaryDir> folder_;
    QString startFolder_;
};

void LauncherWindowTest::init()
{
    // Remembered so that cleanup() can go back; the current directory belongs to the whole
    // process.
    startFolder_ = QDir::currentPath();
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    QVERIFY(QDir::setCurrent(folder_->path()));
}

void LauncherWindowTest::cleanup()
{
    // Leave the folder before it is deleted, since some systems do not remove a directory that is
    // in use as the current one.
    QDir::setCurrent(startFolder_);
    folder_.reset();
}

void LauncherWindowTest::readsTheSettingsFileAtStart_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QList<bool>>("options");
    QTest::addColumn<bool>("trayShown");
    QTest::addColumn<int>("requests");

    // Without a file the two network options are on and the two tray options off. The last column
    // counts requests, one for each network option that is set.
    QTest::newRow("missing file") << QString() << QList<bool> {true, true, false, false} << false << 2;
    QTest::newRow("every option set") << "setup_1111.vtd" << QList<bool> {true, true, true, true} << true << 2;
    QTest::newRow("no option set") << "setup_0000.vtd" << QList<bool> {false, false, false, false} << false << 0;
    // "00": the two missing characters read as end of file, which is not '0'.
    QTest::newRow("short file") << "setup_short.vtd" << QList<bool> {false, false, true, true} << true << 0;
}

void LauncherWindowTest::readsTheSettingsFileAtStart()
{
    QFETCH(QString, file);
    QFETCH(QList<bool>, options);
    QFETCH(bool, trayShown);
    QFETCH(int, requests);
    if (!file.isEmpty())
        writeSettings(fixture(file));
    TestHttpServer server;
    server.serve("/kelvora2/version.vtd", "209");
    server.serve("/information/notice.vtd", "notice");

    Launcher launcher(server.site());
    // Checked straight after construction: the settings must already be in the boxes before any
    // network answer.
    QCOMPARE(launcher.options(), options);
    QCOMPARE(launcher.tray()->active(), trayShown);
    QCOMPARE(launcher.button(QStringLiteral("트레이로..."))->isVisible(), trayShown);
    // Asks up to the window, because the check box is disabled through the box around it; the
    // outcome follows the tray option, options[2].
    QCOMPARE(launcher.checkBox(QStringLiteral("기능 수행시 트레이 아이콘에 숨기"))->isEnabledTo(launcher.window.get()),
             options[2]);

    const QString makerLine = QStringLiteral("Vantrel - ") + server.site().mid(7);
    QCOMPARE(launcher.notice(), options[1] ? QStringLiteral("(공지사항 로드중) ") + makerLine : makerLine);
    QCOMPARE(launcher.status(),
             options[0] ? QStringLiteral("버전을 확인하고 있습니다...")
                        : QStringLiteral("자동 업데이트 확인 기능 해제 상태입니다."));
    if (options[1])
        QTRY_COMPARE_WITH_TIMEOUT(launcher.notice(), QStringLiteral("notice"), WaitMs);
    if (options[0])
        QTRY_COMPARE_WITH_TIMEOUT(launcher.status(), QStringLiteral("최신 버전을 사용중이십니다! *^^*"), WaitMs);
    // With no request due there is nothing to wait for, so let the start delay pass; a fetch that
    // should not happen would show up in the count.
    QTest::qWait(kelvora::HttpTextFetcher::StartDelayMs + 300);
    QCOMPARE(server.requests().size(), requests);
    // Reading never writes.
    if (!file.isEmpty())
        QCOMPARE(fileBytes(QStringLiteral("setup.vtd")), fixture(file));
    else
        QVERIFY(!QFile::exists(QStringLiteral("setup.vtd")));
}

void LauncherWindowTest::comparesThePublishedVersion_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("upToDate");

    QTest::newRow("the same version") << QByteArray("209") << true;
    QTest::newRow("the same version and a line end") << QByteArray("209\r\n") << false;
    // Any other text counts as newer, a lower number included, since the comparison is for
    // equality with "209".
    QTest::newRow("an older version") << QByteArray("208") << false;
    QTest::newRow("a newer version") << QByteArray("210") << false;
}

void LauncherWindowTest::comparesThePublishedVersion()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, upToDate);
    writeSettings("1000");
    TestHttpServer server;
    server.serve("/kelvora2/version.vtd", body);
    const QStringList programFolder = QDir(QCoreApplication::applicationDirPath()).entryList(QDir::Files);

    Launcher launcher(server.site());
    // Queued before the event loop runs, so the answer is ready when the question comes up. The
    // row with equal versions raises no question and leaves it unused.
    launcher.dialogs.queueAnswer(Dialogs::Answer::No);
    QCOMPARE(launcher.statusIcon(), 0);
    QCOMPARE(launcher.result()->text(), QStringLiteral("업데이트 여부 확인중..."));

    if (upToDate) {
        QTRY_COMPARE_WITH_TIMEOUT(launcher.status(), QStringLiteral("최신 버전을 사용중이십니다! *^^*"), WaitMs);
        QCOMPARE(launcher.result()->text(), QStringLiteral("최신 버전을 사용 중이십니다."));
        QCOMPARE(launcher.statusIcon(), 1);
        // In 600 ms a blinking label would go through about three toggles: hidden, shown, hidden.
        QTest::qWait(3 * kelvora::UpdatePanel::BlinkIntervalMs);
        QVERIFY(!launcher.result()->isHidden());
        QVERIFY(launcher.dialogs.shown().isEmpty());
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(launcher.status(), QStringLiteral("구버전을 사용중이십니다. 업데이트 해주세요!"),
                                  WaitMs);
        QCOMPARE(launcher.result()->text(), QStringLiteral("새 버전 출시! 업데이트 해주세요!"));
        QCOMPARE(launcher.statusIcon(), 2);
        QCOMPARE(launcher.dialogs.shown().size(), 1);
        const ScriptedDialogs::Shown& question = launcher.dialogs.shown().constFirst();
        QCOMPARE(question.caption, QStringLiteral("Kelvora 2"));
        QCOMPARE(question.text, QStringLiteral("구버전을 사용중이십니다.\n업데이트 페이지로 이동하시겠습니까?"));
        QCOMPARE(question.icon, Dialogs::Icon::Question);
        QCOMPARE(question.buttons, Dialogs::Buttons::YesNo);
        // No: the launcher stays, and the result label blinks.
        QTRY_VERIFY_WITH_TIMEOUT(launcher.result()->isHidden(), 1000);
        // Seeing it hidden and then shown again proves blinking. isHidden() is used because the
        // panel is closed, which makes isVisible() false throughout.
        QTRY_VERIFY_WITH_TIMEOUT(!launcher.result()->isHidden(), 1000);
        QVERIFY(launcher.pages.pages.isEmpty());
        QCOMPARE(launcher.quit->size(), 0);
    }
    QCOMPARE(server.requests(), QList<QByteArray> {"/kelvora2/version.vtd"});
    // The body is read from memory: nothing appears beside the program.
    QCOMPARE(QDir(QCoreApplication::applicationDirPath()).entryList(QDir::Files), programFolder);
}

void LauncherWindowTest::showsTheFirstLineOfTheNotice_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("shown");

    QTest::newRow("two CP949 lines") << fixture(QStringLiteral("notice_two_lines.vtd"))
                                     << QStringLiteral("공지사항: 내일은 현장 체험 학습입니다.");
    QTest::newRow("markup stays text") << QByteArray("<b>bold</b> <a href='x'>link</a>")
                                       << QStringLiteral("<b>bold</b> <a href='x'>link</a>");
    // Read as rich text, the tag would load a file that never ends. The hover check in the test,
    // which allows 64 MiB of growth, would notice it.
    QTest::newRow("an endless picture stays text")
        << QByteArray("<img src=\"/dev/zero\">") << QStringLiteral("<img src=\"/dev/zero\">");
}

void LauncherWindowTest::showsTheFirstLineOfTheNotice()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, shown);
    writeSettings("0100");
    TestHttpServer server;
    server.serve("/information/notice.vtd", body);

    Launcher launcher(server.site());
    QTRY_COMPARE_WITH_TIMEOUT(launcher.notice(), shown, WaitMs);
    // Plain text keeps "<b>" as three visible characters instead of switching to bold.
    QCOMPARE(launcher.label("noticeLine")->textFormat(), Qt::PlainText);
    QCOMPARE(server.requests(), QList<QByteArray> {"/information/notice.vtd"});
    // Hovered, the whole line shows as it stands and memory stays flat.
    const long long before = kelvora::test::residentBytes();
    QLabel* line = launcher.label("noticeLine");
    QCOMPARE(kelvora::test::hoverToolTip(line, line->rect().center()), shown);
    QVERIFY(kelvora::test::residentBytes() - before < 64LL * 1024 * 1024);
}

void LauncherWindowTest::longNoticeWrapsInsideItsBox_data()
{
    QTest::addColumn<int>("words");
    QTest::addColumn<bool>("cut");
    // About two lines' worth shows whole; a notice of some 700 characters is cut.
    QTest::newRow("two lines") << 12 << false;
    // 120 words come to about 1600 CP949 bytes, under the 2046 that NoticeText reads, so the whole
    // notice arrives and the cut happens in the label alone.
    QTest::newRow("700 characters") << 120 << true;
}

// A long notice wraps at word boundaries inside its box instead of running out of it, and
// hovering shows it whole, as typed.
void LauncherWindowTest::longNoticeWrapsInsideItsBox()
{
    QFETCH(int, words);
    QFETCH(bool, cut);
    QStringList parts {QStringLiteral("공지사항:")};
    for (int word = 0; word < words; ++word)
        parts << (word % 3 == 0 ? QStringLiteral("<b>현장</b>") : QStringLiteral("체험학습 안내"));
    const QString notice = parts.join(QLatin1Char(' '));
    writeSettings("0100");
    TestHttpServer server;
    // Encoded as CP949, the form in which the launcher expects the notice; serving UTF-8 would
    // garble the Hangul.
    server.serve("/information/notice.vtd",
                 QByteArray::fromStdString(kelvora::cp949::fromUtf8Lossy(notice.toStdString())));

    Launcher launcher(server.site());
    auto* line = launcher.window->findChild<kelvora::FittedTextLabel*>(QStringLiteral("noticeLine"));
    QVERIFY(line);
    // fullText() is the notice as received, text() what the label draws of it after fitting.
    QTRY_COMPARE_WITH_TIMEOUT(line->fullText(), notice, WaitMs);
    QCOMPARE(line->cut(), cut);
    if (!cut)
        QCOMPARE(line->text(), notice);
    const QRect box = line->contentsRect();
    // Lays the drawn text out again at the box's width with height to spare. A text that needs
    // more lines than fit gives a rectangle taller than the box, and a line that cannot wrap gives
    // a wider one.
    const QRect drawn = line->fontMetrics().boundingRect(QRect(box.topLeft(), QSize(box.width(), 100000)),
                                                         Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, line->text());
    QVERIFY2(box.contains(drawn),
             qPrintable(QStringLiteral("%1 x %2 in %3 x %4")
                            .arg(drawn.width())
                            .arg(drawn.height())
                            .arg(box.width())
                            .arg(box.height())));
    // More than one line is used before anything is cut.
    QVERIFY(drawn.height() > line->fontMetrics().height());
    QCOMPARE(kelvora::test::hoverToolTip(line, line->rect().center()), notice);
}

void LauncherWindowTest::endsEveryFailureInTheFailureTexts_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("refused connection") << "refused";
    QTest::newRow("server never answers") << "silent";
    QTest::newRow("files not found") << "missing";
}

void LauncherWindowTest::endsEveryFailureInTheFailureTexts()
{
    QFETCH(QString, kind);
    TestHttpServer server;
    if (kind == QLatin1String("silent")) {
        server.neverAnswer("/kelvora2/version.vtd");
        server.neverAnswer("/information/notice.vtd");
    }
    const QString site = kind == QLatin1String("refused") ? TestHttpServer::refusingSite() : server.site();

    // No settings file is written here, so both checks run by default and both failures can be
    // seen in one window.
    Launcher launcher(site);
    QTRY_COMPARE_WITH_TIMEOUT(launcher.status(), QStringLiteral("버전 확인에 실패했습니다."), WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(launcher.notice(), QStringLiteral("공지사항 확인에 실패했습니다."), WaitMs);
    QCOMPARE(launcher.result()->text(), QStringLiteral("버전 확인 실패."));
    QCOMPARE(launcher.statusIcon(), 0);
    // A failed check stays quiet: the texts change, but no message box appears and the status icon
    // is still 0.
    QVERIFY(launcher.dialogs.shown().isEmpty());
}

void LauncherWindowTest::yesToTheQuestionOpensTheUpdatePageAndEnds()
{
    writeSettings("1000");
    TestHttpServer server;
    server.serve("/kelvora2/version.vtd", "208");
    Launcher launcher(server.site());
    launcher.dialogs.queueAnswer(Dialogs::Answer::Yes);

    QTRY_COMPARE_WITH_TIMEOUT(launcher.quit->size(), 1, WaitMs);
    // Yes leads to one opened page, on the site the version came from, and one request to quit.
    QCOMPARE(launcher.pages.pages, QList<QUrl> {QUrl(server.site() + QStringLiteral("/zbxe/kelvora2_up"))});
}

void LauncherWindowTest::checkingAgainStopsTheBlinking()
{
    writeSettings("1000");
    TestHttpServer server;
    server.serve("/kelvora2/version.vtd", "208");
    Launcher launcher(server.site());
    launcher.dialogs.queueAnswer(Dialogs::Answer::No);
    QTRY_COMPARE_WITH_TIMEOUT(launcher.statusIcon(), 2, WaitMs);
    // Blinking has begun once the label is seen hidden; the new check has to bring it back as well
    // as stop the timer.
    QTRY_VERIFY_WITH_TIMEOUT(launcher.result()->isHidden(), 1000);

    // Replaces the first answer, so the second check ends as up to date.
    server.serve("/kelvora2/version.vtd", "209");
    launcher.click(QStringLiteral("업데이트"));
    QCOMPARE(launcher.label("versionLabel")->text(), QStringLiteral("v 2.09"));
    launcher.click(QStringLiteral("지금 확인하기"));
    QCOMPARE(launcher.result()->text(), QStringLiteral("업데이트 여부 확인중..."));
    QCOMPARE(launcher.status(), QStringLiteral("버전을 확인하고 있습니다..."));
    QCOMPARE(launcher.statusIcon(), 0);
    // Samples at about 0, 100 and 200 ms and waits on to 300, which spans a full blink interval.
    for (int i = 0; i < 3; ++i) {
        QVERIFY(!launcher.result()->isHidden());
        QTest::qWait(kelvora::UpdatePanel::BlinkIntervalMs / 2);
    }
    QTRY_COMPARE_WITH_TIMEOUT(launcher.result()->text(), QStringLiteral("최신 버전을 사용 중이십니다."), WaitMs);
    QVERIFY(launcher.result()->isVisible());
    QCOMPARE(launcher.statusIcon(), 1);
    // Still the single question of the first check; the second one raised none.
    QCOMPARE(launcher.dialogs.shown().size(), 1);

    launcher.click(QStringLiteral("확인"));
    // Closing the panel hides its children with it, so isVisible() is false although the label
    // itself was not hidden.
    QVERIFY(!launcher.result()->isVisible());
}

void LauncherWindowTest::startsModulesFromTheProgramFolder()
{
    writeSettings("0000");
    Launcher launcher(TestHttpServer::refusingSite());
    const QStringList buttons {"자리바꾸기",        "투표하기",          "당번정하기",      "인터넷 연동 투표",
                               "자리바꾸기 편집기", "당번정하기 편집기", "투표하기 편집기", "투표결과 편집기"};
    for (const QString& text : buttons)
        launcher.click(text);
    // The tray items are triggered in another order than the buttons, the draw before the vote, so
    // `expected` holds the eight programs twice, in two orders.
    const QStringList trayItems {"자리바꾸기(&S)",       "당번정하기(&D)",        "투표하기(&E)",
                                 "인터넷 연동 투표(&I)", "자리바꾸기 편집기(&S)", "당번정하기 편집기(&D)",
                                 "투표하기 편집기(&E)",  "투표결과 편집기(&R)"};
    for (const QString& text : trayItems)
        launcher.triggerTrayItem(text);

    const QStringList expected {
        programPath("seatswap"),       programPath("ballot"),         programPath("dutydraw"),
        programPath("netballot_host"), programPath("seatswap_edit"),  programPath("dutydraw_edit"),
        programPath("ballot_edit"),    programPath("ballot_results"), programPath("seatswap"),
        programPath("dutydraw"),       programPath("ballot"),         programPath("netballot_host"),
        programPath("seatswap_edit"),  programPath("dutydraw_edit"),  programPath("ballot_edit"),
        programPath("ballot_results")};
    QStringList started;
    for (const RecordingModuleStarter::Start& start : launcher.modules.starts) {
        started << start.program;
        // The program comes from the executable's folder, but it is started in the launcher's
        // current directory.
        QCOMPARE(start.workingDirectory, folder_->path());
    }
    QCOMPARE(started, expected);
    QVERIFY(launcher.window->isVisible());
    QVERIFY(launcher.dialogs.shown().isEmpty());
}

void LauncherWindowTest::hidesOnModuleStartOnlyWithTheTray_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<bool>("trayAvailable");
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("hides");

    QTest::newRow("1111, module") << QByteArray("1111") << true << "당번정하기" << true;
    // Help opens a page rather than a program and hides the window all the same.
    QTest::newRow("1111, help") << QByteArray("1111") << true << "도움말" << true;
    QTest::newRow("hide set, tray not set") << QByteArray("0001") << true << "투표하기" << false;
    QTest::newRow("tray set, hide not set") << QByteArray("0010") << true << "투표하기" << false;
    // Without a system tray the two tray options in the file cannot take effect, and a hidden
    // window would have no icon to bring it back.
    QTest::newRow("1111, no tray on this desktop") << QByteArray("1111") << false << "투표하기" << false;
}

void LauncherWindowTest::hidesOnModuleStartOnlyWithTheTray()
{
    QFETCH(QByteArray, settings);
    QFETCH(bool, trayAvailable);
    QFETCH(QString, control);
    QFETCH(bool, hides);
    writeSettings(settings);
    Launcher launcher(TestHttpServer::refusingSite(), trayAvailable);
    // settings[2] is the tray option; the button needs both it and a desktop with a tray.
    QCOMPARE(launcher.button(QStringLiteral("트레이로..."))->isVisible(), trayAvailable && settings[2] == '1');

    launcher.click(control);
    // One click makes one start or one opened page, so the sum fits both the module rows and the
    // help row.
    QCOMPARE(launcher.modules.starts.size() + launcher.pages.pages.size(), 1);
    QCOMPARE(launcher.window->isHidden(), hides);
    if (hides) {
        // Stands for the user's double-click on the icon, which here has to be emitted by hand.
        emit launcher.trayIcon()->activated(QSystemTrayIcon::DoubleClick);
        QVERIFY(launcher.window->isVisible());
        QVERIFY(launcher.tray()->active());
    }
}

void LauncherWindowTest::reportsAProgramThatCannotBeStarted_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("trayItem");
    QTest::addColumn<QString>("program");
    // Each row fills either the button or the tray item; the empty one tells the test which way to
    // start the program.
    QTest::newRow("button") << "투표하기 편집기" << QString() << "ballot_edit";
    QTest::newRow("tray menu") << QString() << "자리바꾸기(&S)"
                               << "seatswap";
}

void LauncherWindowTest::reportsAProgramThatCannotBeStarted()
{
    QFETCH(QString, button);
    QFETCH(QString, trayItem);
    QFETCH(QString, program);
    // With the tray set to take over, a started program would hide the launcher.
    writeSettings("1111");
    Launcher launcher(TestHttpServer::refusingSite());
    launcher.modules.startSucceeds = false;

    if (!button.isEmpty())
        launcher.click(button);
    else
        launcher.triggerTrayItem(trayItem);

    QCOMPARE(launcher.modules.starts.size(), 1);
    QCOMPARE(launcher.dialogs.shown().size(), 1);
    const ScriptedDialogs::Shown& shown = launcher.dialogs.shown()[0];
    QCOMPARE(shown.caption, QStringLiteral("Kelvora 2"));
    QCOMPARE(shown.icon, Dialogs::Icon::Error);
    QCOMPARE(shown.text, kelvora::ModuleStarter::failureText(programPath(qPrintable(program))));
    QVERIFY(shown.text.contains(program));
    QVERIFY(launcher.window->isVisible());
}

void LauncherWindowTest::settingsPanelWritesOnlyOnOk()
{
    writeSettings("1111");
    Launcher launcher(TestHttpServer::refusingSite());
    launcher.click(QStringLiteral("설정"));
    // The pointers stay in use after the panel closes and opens again: the check boxes live on
    // with the window.
    QCheckBox* tray = launcher.checkBox(QStringLiteral("트레이 아이콘 사용"));
    QCheckBox* hide = launcher.checkBox(QStringLiteral("기능 수행시 트레이 아이콘에 숨기"));
    QVERIFY(tray->isVisible());

    // Clearing the tray option acts at once but is not kept without "확인".
    tray->click();
    QVERIFY(!launcher.tray()->active());
    QVERIFY(!launcher.button(QStringLiteral("트레이로..."))->isVisible());
    QVERIFY(!hide->isEnabled());
    QCOMPARE(fileBytes(QStringLiteral("setup.vtd")), QByteArray("1111"));

    // With the tray gone, starting a module leaves the window where it is.
    launcher.click(QStringLiteral("자리바꾸기"));
    // The hide option is still checked in its disabled row, yet has no effect without the tray.
    QVERIFY(launcher.window->isVisible());

    launcher.checkBox(QStringLiteral("실행시 공지사항 확인"))->click();
    launcher.click(QStringLiteral("확인"));
    QVERIFY(!tray->isVisible());
    // Update stays 1, notice was cleared to 0, tray to 0, and hide keeps its 1 although its row is
    // disabled.
    QCOMPARE(fileBytes(QStringLiteral("setup.vtd")), QByteArray("1001"));

    launcher.click(QStringLiteral("설정"));
    tray->click();
    QVERIFY(launcher.tray()->active());
    QVERIFY(launcher.button(QStringLiteral("트레이로..."))->isVisible());
    QVERIFY(hide->isEnabled());
    launcher.click(QStringLiteral("확인"));
    // Ticking the tray box again changes the third character alone, from "1001" to "1011".
    QCOMPARE(fileBytes(QStringLiteral("setup.vtd")), QByteArray("1011"));

    launcher.click(QStringLiteral("트레이로..."));
    QVERIFY(launcher.window->isHidden());
    launcher.triggerTrayItem(QStringLiteral("Kelvora 2 Main(&M)"));
    QVERIFY(launcher.window->isVisible());
}

void LauncherWindowTest::opensThePagesOfTheSite()
{
    writeSettings("0000");
    const QString site = QStringLiteral("http://127.0.0.1:8080");
    Launcher launcher(site);

    QTest::mouseClick(launcher.window->findChild<QPushButton*>(QStringLiteral("makerLogo")), Qt::LeftButton);
    launcher.click(QStringLiteral("도움말"));
    launcher.click(QStringLiteral("정보"));
    const QString about = launcher.window->findChild<QPlainTextEdit*>(QStringLiteral("aboutText"))->toPlainText();
    QVERIFY(about.contains(QStringLiteral("Vantrel Kelvora 2  v 2.09")));
    QVERIFY(about.contains(QStringLiteral("자리바꾸기  v 2.08")));
    launcher.click(QStringLiteral("Kelvora 2 홈페이지"));
    // The home page leaves the launcher running, while "Go!" below asks it to quit.
    QCOMPARE(launcher.quit->size(), 0);
    launcher.click(QStringLiteral("업데이트"));
    launcher.click(QStringLiteral("Go!"));

    const QList<QUrl> expected {QUrl(site + QStringLiteral("/")), QUrl(site + QStringLiteral("/kelvora2/help")),
                                QUrl(site + QStringLiteral("/zbxe/kelvora2")),
                                QUrl(site + QStringLiteral("/zbxe/kelvora2_up"))};
    QCOMPARE(launcher.pages.pages, expected);
    QCOMPARE(launcher.quit->size(), 1);
}

void LauncherWindowTest::endsByButtonAndTrayMenu()
{
    writeSettings("0010");
    Launcher launcher(TestHttpServer::refusingSite());
    QCOMPARE(launcher.window->windowTitle(), QStringLiteral("Vantrel Kelvora 2"));
    QCOMPARE(launcher.window->size(), QSize(612, 496));
    QCOMPARE(launcher.trayIcon()->toolTip(), QStringLiteral("Kelvora 2"));

    launcher.click(QStringLiteral("끝내기"));
    QCOMPARE(launcher.quit->size(), 1);
    // The spy merely counted the first request and the window is still there, so the tray's way
    // out can be tried too and brings the count to 2.
    launcher.triggerTrayItem(QStringLiteral("Kelvora 2 Main 종료(&X)"));
    QCOMPARE(launcher.quit->size(), 2);
    QVERIFY(launcher.modules.starts.isEmpty());
}

void LauncherWindowTest::titleLeavesOtherCaptionsAlone()
{
    // The application name is shared by the whole process, so it is put back at the end.
    const QString name = QCoreApplication::applicationName();
    LauncherWindow::nameApplication();
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Vantrel Kelvora 2"));
    // A display name of its own would be appended by the desktop to every caption, so the
    // question "Kelvora 2" would read "Kelvora 2 — Vantrel Kelvora 2". Unset, it follows
    // the application name.
    QCoreApplication::setApplicationName(QStringLiteral("Kelvora 2"));
    QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Kelvora 2"));
    QCoreApplication::setApplicationName(name);
}

QTEST_MAIN(LauncherWindowTest)
#include "LauncherWindowTest.moc"
