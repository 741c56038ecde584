/*
 * Checks voting by student number in the browser: a number on the class list is good for one vote,
 * whichever page gives it, until the teacher frees it. The tests work the host's window as the
 * teacher would, while WebTestPage objects play the browsers on the web port. The helpers start a
 * presentation, bring it to the voting step and read back the pages' messages and the list of
 * those who have not voted. Further tests cover the check box that offers the roll and a vote held
 * with it switched off.
 */
#include "netballot_host/HostPresentation.h"
#include "netballot_host/RollPanel.h"
#include "netballot_host/VotingScreen.h"
#include "netballot_host/tests/support/HostTestSupport.h"
#include "netballot_host/tests/support/WebTestPage.h"
#include "netballot_host/web/WebVoteServer.h"

#include "core/Cp949.h"
#include "core/VoteResultFile.h"
#include "ui/PresentationDisplay.h"

#include <QLabel>
#include <QListWidget>

using namespace kelvora;
using namespace kelvora::test;

namespace {

// Reasons sent with a refused number, compared in full. A vote sent without an accepted number is
// refused with an empty reason instead.
const QString NotListed = QStringLiteral("명단에 없는 번호입니다.");
const QString Used = QStringLiteral("이미 투표한 번호입니다. 선생님께 말씀하세요.");

// The picnic vote with the small class, or without a class list.
QString writeClassVote(HostFixture& host, bool withStudents = true)
{
    // The file names differ, so one host can write both, as the check box test does.
    return withStudents ? host.writeVote(picnicVote(), "class.kve", smallClass())
                        : host.writeVote(picnicVote(), "plain.kve");
}

// Presses "시작하기" for the file opened.
HostPresentation* start(HostFixture& host)
{
    // Both ports must be filled in before the start button is pressed. The tests check the
    // returned pointer before they use it.
    host.child<QLineEdit>("portBox")->setText(QString::number(freePort()));
    host.child<QLineEdit>("webPortBox")->setText(QString::number(freePort()));
    host.child<QCheckBox>("soundsOffBox")->setChecked(true);
    host.child<QPushButton>("startButton")->click();
    return host.window.presentation();
}

// Leaves the roll box as opening the file set it. A test that wants another setting opens the file
// itself, changes the box and then calls start.
HostPresentation* startWith(HostFixture& host, const QString& path)
{
    host.open(path);
    return start(host);
}

// The first press asks a question, so its answer is queued beforehand. The second press follows
// once the button is enabled again; callers then wait for a page's start message.
void toVoting(HostFixture& host)
{
    host.dialogs.queueAnswer(Dialogs::Answer::Yes);
    host.next()->click();
    HostFixture::waitFor([&] { return host.next()->isEnabled(); });
    host.next()->click();
}

// The number travels as text, so "02" reaches the server with its leading zero.
void giveNumber(WebTestPage& page, const QString& number)
{
    page.send({{QStringLiteral("type"), QStringLiteral("number")}, {QStringLiteral("number"), number}});
}

// Does not wait, so a count of 0 says something only after a later message has arrived.
int countOf(const WebTestPage& page, const QString& type)
{
    return static_cast<int>(page.types().count(type));
}

// The reason of the n-th refusal the page was sent.
QString refusal(WebTestPage& page, int n)
{
    // n counts from 1 over the whole life of the page, not from the last step.
    return page.waitFor(QStringLiteral("numberRefused"), n).value(QStringLiteral("reason")).toString();
}

QStringList listed(const RollPanel* panel)
{
    const auto* list = panel->findChild<QListWidget*>(QStringLiteral("notVotedList"));
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

} // namespace

class WebRollTest : public QObject {
    Q_OBJECT

private slots:
    void rollIsOfferedForFilesWithAClassList();
    void eachNumberVotesOnce();
    void withoutTheRollNoNumberIsAsked();
};

void WebRollTest::rollIsOfferedForFilesWithAClassList()
{
    HostFixture host;
    // Before a file is opened there is no class list, so the box starts out disabled.
    auto* box = host.child<QCheckBox>("rollBox");
    QCOMPARE(box->text(), QStringLiteral("학생 번호로 한 번만 투표"));
    QVERIFY(!box->isEnabled());
    host.open(writeClassVote(host));
    QVERIFY(host.dialogs.messages().isEmpty());
    QVERIFY(box->isEnabled());
    QVERIFY(box->isChecked());
    // Opening the file without students must also clear the tick left by the class file, not just
    // disable the box.
    host.open(writeClassVote(host, false));
    QVERIFY(!box->isEnabled());
    QVERIFY(!box->isChecked());
}

// The steps build on each other: used numbers, the vote count and each page's refusal count carry
// over from one to the next.
void WebRollTest::eachNumberVotesOnce()
{
    HostFixture host;
    HostPresentation* presentation = startWith(host, writeClassVote(host));
    QVERIFY(presentation);
    const quint16 port = presentation->webPort();
    QVERIFY(presentation->webServer()->usesRoll());
    QVERIFY(host.log().contains(QStringLiteral("학생 번호로 한 번만 투표합니다. (명단 4명)")));
    WebTestPage first(port);
    QVERIFY(first.join());
    // The first message a page gets tells it whether the roll is in use.
    QCOMPARE(first.received.front().value(QStringLiteral("roll")).toBool(), true);
    // This client joins before the content is sent but votes only near the end, after the numbers
    // have been tried.
    auto pcs = host.connectPeers(1);
    toVoting(host);
    QVERIFY(!first.waitFor(QStringLiteral("start")).isEmpty());
    RollPanel* panel = presentation->stageWidget()->votingScreen()->rollPanel();
    QVERIFY(panel->isVisibleTo(presentation->stageWidget()));
    QCOMPARE(listed(panel), (QStringList {"1번 김가나", "2번 이다라", "3번 박마바", "4번 최사아"}));

    // A vote without a number is not counted; a number not on the list is refused.
    first.vote({0, 0});
    QCOMPARE(refusal(first, 1), QString());
    giveNumber(first, QStringLiteral("9"));
    QCOMPARE(refusal(first, 2), NotListed);
    // "02" is taken as number 2. It is the vote that follows, not giving the number, that uses it
    // up.
    giveNumber(first, QStringLiteral("02"));
    QVERIFY(!first.waitFor(QStringLiteral("numberOk")).isEmpty());
    first.vote({1, 0});
    QVERIFY(!first.waitFor(QStringLiteral("thanks")).isEmpty());
    QCOMPARE(listed(panel), (QStringList {"1번 김가나", "3번 박마바", "4번 최사아"}));

    // A second tab or a private window is a new voter, but not with a used number.
    WebTestPage second(port);
    // This page joins after voting has begun and is still sent a start.
    QVERIFY(second.join());
    QVERIFY(!second.waitFor(QStringLiteral("start")).isEmpty());
    giveNumber(second, QStringLiteral("2"));
    QCOMPARE(refusal(second, 1), Used);
    // Number 2 was refused, so this page has no number behind its vote and gets the empty reason.
    second.vote({2, 1});
    QCOMPARE(refusal(second, 2), QString());
    QCOMPARE(presentation->session().receivedVotes(), 1);

    // Two pages gave the same number: the first vote uses it, the second is refused.
    WebTestPage third(port);
    QVERIFY(third.join());
    QVERIFY(!third.waitFor(QStringLiteral("start")).isEmpty());
    // Accepting a number does not reserve it, so both pages are told it is fine.
    giveNumber(second, QStringLiteral("3"));
    giveNumber(third, QStringLiteral("3"));
    QVERIFY(!second.waitFor(QStringLiteral("numberOk")).isEmpty());
    QVERIFY(!third.waitFor(QStringLiteral("numberOk")).isEmpty());
    // The order of the votes decides: the third page gave the number later but votes first.
    third.vote({0, 1});
    QVERIFY(!third.waitFor(QStringLiteral("thanks")).isEmpty());
    second.vote({2, 1});
    // The number is checked again when the vote comes in, although it was accepted earlier.
    QCOMPARE(refusal(second, 3), Used);
    QCOMPARE(presentation->session().receivedVotes(), 2);
    QCOMPARE(countOf(second, QStringLiteral("thanks")), 0);

    // The teacher frees number 2 after a dispute: it may vote once more.
    QApplication::setActiveWindow(presentation->display());
    // Without an active window there may be no focus widget, and the key presses below would have
    // no target.
    QVERIFY(QTest::qWaitForWindowActive(presentation->display()));
    QTest::mouseClick(panel->findChild<QLineEdit*>(QStringLiteral("releaseNumberBox")), Qt::LeftButton);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2"));
    QTest::mouseClick(panel->findChild<QPushButton*>(QStringLiteral("releaseNumberButton")), Qt::LeftButton);
    QVERIFY(host.log().contains(QStringLiteral("2번 학생이 다시 투표할 수 있게 했습니다. (다시 투표 허용)")));
    // Number 2 is back in its place by number; number 3 stays off, as its vote still stands.
    QCOMPARE(listed(panel), (QStringList {"1번 김가나", "2번 이다라", "4번 최사아"}));
    giveNumber(second, QStringLiteral("2"));
    // The second numberOk for this page; the first was for number 3.
    QVERIFY(!second.waitFor(QStringLiteral("numberOk"), 2).isEmpty());
    second.vote({2, 1});
    QVERIFY(!second.waitFor(QStringLiteral("thanks")).isEmpty());

    // PC clients vote as before, without a number, and are counted apart.
    pcs[0]->send("11");
    // Four votes: number 2, number 3, number 2 again and the PC. Freeing a number does not take
    // back the vote already cast with it.
    QVERIFY(HostFixture::waitFor([&] { return presentation->session().receivedVotes() == 4; }));
    QVERIFY(host.log().contains(QStringLiteral("학생 번호 없이 PC에서 받은 투표: 모두 1표")));
    // Numbers 2 and 3 are in use; neither the repeated vote nor the PC's adds another.
    QCOMPARE(presentation->webServer()->roll().usedCount(), 2);

    // The result holds the tallies and nothing of who voted.
    host.next()->click();
    const QString path = host.dir.filePath(QStringLiteral("roll.kvr"));
    host.dialogs.queuePath(path);
    presentation->stageWidget()->findChild<QPushButton*>(QStringLiteral("saveResultButton"))->click();
    VoteResult saved;
    QVERIFY(VoteResultFile::load(QFile::encodeName(path).toStdString(), saved).opened);
    QCOMPARE(saved.tallies.at(0, 0), 1);
    QCOMPARE(saved.tallies.at(0, 1), 2);
    QCOMPARE(saved.tallies.at(0, 2), 1);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The names are searched for as CP949 bytes, since their UTF-8 form would not match text
    // stored in that encoding.
    for (const char* name : {"김가나", "이다라", "박마바", "최사아"})
        QVERIFY(!bytes.contains(QByteArray::fromStdString(cp949::fromUtf8Lossy(name))));
    QVERIFY(!bytes.contains("@studentlist@"));
}

void WebRollTest::withoutTheRollNoNumberIsAsked()
{
    HostFixture host;
    host.open(writeClassVote(host));
    // Opening a file with a class list ticks the box, so it is cleared after the opening and
    // before the start.
    host.child<QCheckBox>("rollBox")->setChecked(false);
    HostPresentation* presentation = start(host);
    QVERIFY(presentation);
    QVERIFY(!presentation->webServer()->usesRoll());
    // isVisibleTo asks whether the panel would show along with the stage, whether or not the stage
    // itself is on screen.
    QVERIFY(!presentation->stageWidget()->votingScreen()->rollPanel()->isVisibleTo(presentation->stageWidget()));
    WebTestPage page(presentation->webPort());
    QVERIFY(page.join());
    QCOMPARE(page.received.front().value(QStringLiteral("roll")).toBool(), false);
    toVoting(host);
    QVERIFY(!page.waitFor(QStringLiteral("start")).isEmpty());
    // Sent although nobody asked for it: the number must neither be answered nor keep the vote
    // from counting.
    giveNumber(page, QStringLiteral("1"));
    page.vote({0, 0});
    QVERIFY(!page.waitFor(QStringLiteral("thanks")).isEmpty());
    QCOMPARE(countOf(page, QStringLiteral("numberOk")), 0);
}

QTEST_MAIN(WebRollTest)
#include "WebRollTest.moc"
