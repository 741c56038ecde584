/*
 * Runs the teacher's side of a class vote against TestPeer sockets that play the students' PCs,
 * with HostFixture holding the start window, the recorded dialogs and a folder for files. The next
 * button leads through four stages: students join, the content is sent, votes come in after "#02",
 * and "#03" ends the vote, after which the result can be shown and saved. A vote is one digit per
 * item, counted from 0, so "21" is the third answer to the first item and the second answer to the
 * second. Network effects arrive through the event loop, so a test first waits with
 * HostFixture::waitFor and then compares labels, log and tallies.
 */
#include "netballot_host/ContentScreen.h"
#include "netballot_host/HostPresentation.h"
#include "netballot_host/PresentationStage.h"
#include "netballot_host/StatusPanel.h"
#include "netballot_host/VoteServer.h"
#include "netballot_host/VotingScreen.h"
#include "netballot_host/tests/support/HostTestSupport.h"
#include "protocol/VoteMessages.h"
#include "ui/PresentationDisplay.h"
#include "ui/VoteResultScreen.h"
#include "ui/tests/support/KeyboardTyping.h"

#include "core/Cp949.h"
#include "core/FileMessages.h"
#include "core/VoteResultFile.h"

#include "core/VoteRevealRules.h"

#include <QDir>
#include <QLabel>
#include <QSignalSpy>

using namespace kelvora;
using namespace kelvora::test;

namespace {

// Built with the shared message code and not spelled out here, so the tests check that the right
// bytes arrive, not how the content is laid out. The default is the vote that host.start() runs,
// which the saved result in the first test confirms.
QByteArray contentBytes(const VoteList& votes = picnicVote())
{
    return QByteArray::fromStdString(VoteMessages::content(votes));
}

// Looks at the end of what each peer has received so far, so it can be polled after each stage
// although the earlier messages are still in the buffer. Bytes that came before the expected ones
// go unnoticed; a test that must rule them out compares the whole buffer. An empty list counts as
// received.
bool allReceived(const std::vector<std::unique_ptr<TestPeer>>& peers, const QByteArray& bytes)
{
    for (const auto& peer : peers) {
        if (!peer->received.endsWith(bytes))
            return false;
    }
    return true;
}

// Looks a label of the current stage widget up by object name, afresh on each call. It needs a
// started presentation, since presentation() is null before that, and findChild gives null for an
// unknown name. The callers dereference the result at once, so renaming a label in the host means
// renaming it here.
QLabel* label(const HostFixture& host, const char* name)
{
    return host.window.presentation()->stageWidget()->findChild<QLabel*>(QString::fromLatin1(name));
}

} // namespace

// Qt Test runs the private slots in the order they are declared. Each test that needs a host
// builds its own HostFixture, so no votes, log lines or queued dialog answers carry over from one
// test to the next.
class HostVoteTest : public QObject {
    Q_OBJECT

private slots:
    void wholeVoteIsCountedAndSaved();
    void presenterKeysLeadTheStagesAndEndTheVoteOnlyOnASecondPress();
    void askedWhenFewerJoinedThanExpected();
    void contentGoesToThoseLeftWhenOneDrops();
    void lateJoinersGetTheContentAndVote();
    void lostVoterNoLongerHoldsTheClassInStageThree();
    void silentVoterNoLongerHoldsTheClass();
    void refusedVoteIsLoggedOnceAndMayBeMended();
    void strayBytesAndFloodsAreNotCounted();
    void fullClassIsTold();
    void busyPortKeepsTheStartWindow();
    void unsoundVoteOrPortIsRefused();
    void unreadableFileKeepsWhatWasOpen();
    void editorAndHelpPanel();
    void logKeepsItsLastLines();
    void soundsFollowTheBox();
    void quitEndsTheProgram();
};

void HostVoteTest::wholeVoteIsCountedAndSaved()
{
    HostFixture host;
    HostPresentation* presentation = host.start(3);
    QVERIFY(presentation);
    // The start window gives way to the presentation once the server is up;
    // busyPortKeepsTheStartWindow checks the opposite case.
    QVERIFY(!host.window.isVisible());
    QCOMPARE(presentation->stage(), 1);
    auto peers = host.connectPeers(3);
    QCOMPARE(label(host, "connectedLabel")->text(), QStringLiteral("3명 접속됨"));

    host.next()->click();
    // Three students were expected and three joined, so the question about a differing number must
    // not appear.
    QVERIFY(host.dialogs.messages().isEmpty());
    QCOMPARE(presentation->stage(), 2);
    // The button has to be off right after the click, while the content is still going out;
    // otherwise the teacher could start a vote that some students cannot see yet.
    QVERIFY(!host.next()->isEnabled());
    QVERIFY(HostFixture::waitFor([&] { return host.next()->isEnabled(); }));
    QVERIFY(HostFixture::waitFor([&] { return allReceived(peers, contentBytes()); }));
    // The whole buffer this time: the content came once, with nothing before or after it.
    for (const auto& peer : peers)
        QCOMPARE(peer->received, contentBytes());
    QCOMPARE(label(host, "sendLabel")->text(), QStringLiteral("투표 내용 전송 완료"));

    host.next()->click();
    QCOMPARE(presentation->stage(), 3);
    QVERIFY(HostFixture::waitFor([&] { return allReceived(peers, "#02"); }));
    // Nobody has voted yet, so the way out of stage three is closed. It opens below once all three
    // votes are in.
    QVERIFY(!host.next()->isEnabled());
    // First item answers 3, 1, 2; second item answers 2, 1, 2.
    const QByteArray votes[] = {"21", "00", "11"};
    for (std::size_t i = 0; i < peers.size(); ++i)
        peers[i]->send(votes[i]);
    QVERIFY(HostFixture::waitFor([&] { return host.next()->isEnabled(); }));
    QCOMPARE(label(host, "voteLabel")->text(), QStringLiteral("3명 투표 완료"));
    QVERIFY(label(host, "allVotedLine")->isVisible());

    host.next()->click();
    QCOMPARE(presentation->stage(), 4);
    QVERIFY(!host.next()->isEnabled());
    QVERIFY(HostFixture::waitFor([&] { return allReceived(peers, "#03"); }));

    // The result screen over the end panel: bars up to the three votes counted.
    VoteResultScreen* result = presentation->resultScreen();
    QVERIFY(!result->isVisible());
    // The result screen stays hidden until the teacher asks for it, so reaching stage four alone
    // shows the class nothing of the outcome.
    presentation->stageWidget()->findChild<QPushButton*>(QStringLiteral("revealButton"))->click();
    QVERIFY(result->isVisible());
    QCOMPARE(result->currentItem(), 0);
    QCOMPARE(result->itemCount(), 2);
    QCOMPARE(result->reveal().barScale(), 3);
    result->startButton()->click();
    // The next button of the result screen comes into view some time after the start button was
    // clicked, so it is waited for and not read at once.
    QVERIFY(HostFixture::waitFor([&] { return result->nextButton()->isVisible(); }));
    result->closeButton()->click();
    QVERIFY(!result->isVisible());

    const QString path = host.dir.filePath(QStringLiteral("result.kvr"));
    // The path is queued before the click because click() does not return until the connected
    // slots have run, and the file dialog is answered from that queue.
    host.dialogs.queuePath(path);
    presentation->stageWidget()->findChild<QPushButton*>(QStringLiteral("saveResultButton"))->click();
    QCOMPARE(host.dialogs.messages(), QStringList {QStringLiteral("저장 성공!")});
    QCOMPARE(host.dialogs.shown().last().caption, QStringLiteral("투표하기"));
    VoteResult saved;
    // The loader takes a std::string path, so the name is first turned into the bytes the local
    // file system uses.
    QVERIFY(VoteResultFile::load(QFile::encodeName(path).toStdString(), saved).opened);
    // The result carries a date of its own, which is not the date the start window shows for the
    // same vote file.
    QCOMPARE(saved.date, std::string("2026-12-15"));
    QVERIFY(saved.votes == picnicVote());

    // A file that cannot be written is reported, never announced as saved.
    host.dialogs.clear();
    // The folder does not exist, so the file cannot be created. The earlier "saved" message was
    // cleared, so the comparison below also proves that no success message came along with the
    // error.
    host.dialogs.queuePath(host.dir.filePath(QStringLiteral("no-such-folder/result.kvr")));
    presentation->stageWidget()->findChild<QPushButton*>(QStringLiteral("saveResultButton"))->click();
    QCOMPARE(host.dialogs.messages(), QStringList {QString::fromUtf8(messages::SaveError)});
    QVERIFY(!QFile::exists(host.dir.filePath(QStringLiteral("no-such-folder/result.kvr"))));
    // Traced from the votes "21", "00" and "11": the first digits 2, 0, 1 give each answer of item
    // one a single vote; the second digits 1, 0, 1 give item two one vote for its first answer and
    // two for its second. The values in saved come from the file that was written before the
    // failed attempt.
    const int expected[2][3] = {{1, 1, 1}, {1, 2, 0}};
    for (int item = 0; item < 2; ++item)
        for (int answer = 0; answer < 3; ++answer)
            QCOMPARE(saved.tallies.at(item, answer), expected[item][answer]);
}

// A presenter remote, every key through the focus: next presses "NEXT ▷" while it is
// enabled and does nothing while it is not; leaving the voting once everyone voted, which
// ends the vote on every PC, takes a second press; then the result screen and its reveal.
void HostVoteTest::presenterKeysLeadTheStagesAndEndTheVoteOnlyOnASecondPress()
{
    using kelvora::test::pressKey;
    HostFixture host;
    HostPresentation* presentation = host.start(2);
    QVERIFY(presentation);
    // Keys go to the window that has the focus, so the display must be active before the first one
    // is pressed.
    QVERIFY(QTest::qWaitForWindowActive(presentation->display()));
    auto peers = host.connectPeers(2);

    // The "back" key of a remote must not leave the first stage or move the vote forward.
    pressKey(Qt::Key_PageUp);
    QCOMPARE(presentation->stage(), 1);
    pressKey(Qt::Key_PageDown);
    QCOMPARE(presentation->stage(), 2);
    QVERIFY(!host.next()->isEnabled());
    // Pressed while the content is still going out and the button is disabled. The key must be
    // dropped and not kept for later, or the vote would start by itself as soon as the button came
    // on.
    pressKey(Qt::Key_Right);
    QCOMPARE(presentation->stage(), 2);
    QVERIFY(HostFixture::waitFor([&] { return host.next()->isEnabled(); }));
    pressKey(Qt::Key_Space, QStringLiteral(" "));
    QCOMPARE(presentation->stage(), 3);
    QVERIFY(HostFixture::waitFor([&] { return allReceived(peers, "#02"); }));
    peers[0]->send("21");
    peers[1]->send("00");
    QVERIFY(HostFixture::waitFor([&] { return host.next()->isEnabled(); }));
    // The display is blanked and the period key pressed in the middle of the vote. Neither may
    // count as one of the two presses that end it, which the next PageDown shows by only arming
    // the end.
    pressKey(Qt::Key_B, QStringLiteral("b"));
    QVERIFY(presentation->display()->blanked());
    pressKey(Qt::Key_Period, QStringLiteral("."));
    pressKey(Qt::Key_PageDown);
    QCOMPARE(presentation->stage(), 3);
    // After the first press the stage is still 3 and the end is armed, with a log line telling the
    // teacher that one more press ends the vote. No dialog is used for this, as the empty message
    // list at the end of the test confirms.
    QVERIFY(presentation->endArmed());
    QVERIFY(host.log().contains(QStringLiteral("NEXT를 한 번 더 누르면 투표를 마칩니다.")));
    pressKey(Qt::Key_PageDown);
    QCOMPARE(presentation->stage(), 4);
    QVERIFY(HostFixture::waitFor([&] { return allReceived(peers, "#03"); }));

    VoteResultScreen* result = presentation->resultScreen();
    QVERIFY(!result->isVisible());
    // In stage four the Return key opens the result screen, and a second Return starts the reveal,
    // which takes the start button away. Enter then moves to the second item, index 1.
    pressKey(Qt::Key_Return, QStringLiteral("\r"));
    QVERIFY(result->isVisible());
    pressKey(Qt::Key_Return, QStringLiteral("\r"));
    QVERIFY(!result->startButton()->isVisible());
    QVERIFY(HostFixture::waitFor([&] { return result->nextButton()->isVisible(); }));
    pressKey(Qt::Key_Enter);
    QCOMPARE(result->currentItem(), 1);
    QVERIFY(host.dialogs.messages().isEmpty());
}

void HostVoteTest::askedWhenFewerJoinedThanExpected()
{
    HostFixture host;
    HostPresentation* presentation = host.start(30);
    auto peers = host.connectPeers(1);
    // One student of thirty is there. With No the stage stays at 1 and no content goes out; the
    // same click answered with Yes goes on, so the refusal leaves nothing behind that blocks a
    // second try.
    host.dialogs.queueAnswer(Dialogs::Answer::No);
    host.next()->click();
    QCOMPARE(presentation->stage(), 1);
    QCOMPARE(host.dialogs.shown().last().text,
             QStringLiteral("현재 접속한 학생 수와 초기에 설정한 학생수가 같지 않습니다.\n그래도 계속하시겠습니까?"));
    QCOMPARE(host.dialogs.shown().last().caption, QStringLiteral("인터넷 연동 투표"));
    host.dialogs.queueAnswer(Dialogs::Answer::Yes);
    host.next()->click();
    QCOMPARE(presentation->stage(), 2);
}

// A client leaving before its turn must not make another one miss the content, and one
// arriving while the content goes out is sent it in its turn and votes.
void HostVoteTest::contentGoesToThoseLeftWhenOneDrops()
{
    HostFixture host;
    HostPresentation* presentation = host.start(4);
    auto peers = host.connectPeers(4);
    host.next()->click();
    // Cut right after the click, with no wait between, so that the loss falls into the sending
    // stage. Waiting for the count of 3 makes sure the host has noticed before the late student
    // connects.
    peers[0]->socket.abort();
    QVERIFY(HostFixture::waitFor([&] { return presentation->session().connectedCount() == 3; }));
    auto late = host.connectPeers(1);
    QVERIFY(HostFixture::waitFor([&] { return host.next()->isEnabled(); }));
    // Starts at 1 because peers[0] is gone. Equality and not endsWith, so a student who was sent
    // the content twice would fail here.
    for (std::size_t i = 1; i < peers.size(); ++i)
        QVERIFY(HostFixture::waitFor([&] { return peers[i]->received == contentBytes(); }));
    QCOMPARE(label(host, "sendLabel")->text(), QStringLiteral("투표 내용 전송 완료"));
    QVERIFY(host.log().contains(QStringLiteral("한명이 접속을 끊었습니다. - 현재 3명")));

    QVERIFY(HostFixture::waitFor([&] { return late[0]->received == contentBytes(); }));

    host.next()->click();
    // Four were there, one left and one came: 4 - 1 + 1 = 4 votes are owed.
    QCOMPARE(presentation->session().expectedVotes(), 4);
    QVERIFY(HostFixture::waitFor([&] { return peers[3]->received.endsWith("#02"); }));
    QVERIFY(HostFixture::waitFor([&] { return late[0]->received == contentBytes() + "#02"; }));
    late[0]->send("00");
    for (std::size_t i = 1; i < peers.size(); ++i)
        peers[i]->send("10");
    QVERIFY(HostFixture::waitFor([&] { return host.next()->isEnabled(); }));
    QCOMPARE(presentation->session().receivedVotes(), 4);
    // The three remaining students sent "10" and the late one "00", so for the first item the
    // second answer has 3 votes and the first answer has 1.
    QCOMPARE(presentation->session().tallies().at(0, 1), 3);
    QCOMPARE(presentation->session().tallies().at(0, 0), 1);
}

// Nobody who comes while the vote is open is shut out: a student who connects while the
// content goes out, after it went out, or during the vote is sent the content (and "#02"
// once the vote runs) and is counted from then on.
void HostVoteTest::lateJoinersGetTheContentAndVote()
{
    HostFixture host;
    HostPresentation* presentation = host.start(2);
    auto peers = host.connectPeers(2);
    host.next()->click();
    // Connected without waiting for the button, so this student arrives in stage two while the
    // first two are being served.
    auto whileSending = host.connectPeers(1);
    QVERIFY(HostFixture::waitFor([&] { return host.next()->isEnabled(); }));
    QVERIFY(HostFixture::waitFor([&] { return whileSending[0]->received == contentBytes(); }));
    auto afterSending = host.connectPeers(1);
    QVERIFY(HostFixture::waitFor([&] { return afterSending[0]->received == contentBytes(); }));
    QVERIFY(host.log().contains(QStringLiteral("늦게 접속한 학생에게 투표 내용을 보냈습니다.")));
    // The late students move into the common list so that the checks on all peers cover them too.
    // The vectors they came from hold null pointers afterwards and must not be used again.
    peers.push_back(std::move(whileSending[0]));
    peers.push_back(std::move(afterSending[0]));

    host.next()->click();
    QCOMPARE(presentation->session().expectedVotes(), 4);
    QVERIFY(HostFixture::waitFor([&] { return allReceived(peers, contentBytes() + "#02"); }));
    const QByteArray votes[] = {"00", "10", "20", "01"};
    for (std::size_t i = 0; i < peers.size(); ++i)
        peers[i]->send(votes[i]);
    QVERIFY(HostFixture::waitFor([&] { return host.next()->isEnabled(); }));
    QVERIFY(label(host, "allVotedLine")->isVisible());

    // Everyone had voted; one more comes: the content and "#02" at once, one more vote owed.
    auto duringVote = host.connectPeers(1);
    QVERIFY(HostFixture::waitFor([&] { return duringVote[0]->received == contentBytes() + "#02"; }));
    QCOMPARE(presentation->session().expectedVotes(), 5);
    // Everyone had voted and the button was on. The newcomer adds an owed vote, so button and line
    // must both be taken back until "21" arrives.
    QVERIFY(!host.next()->isEnabled());
    QVERIFY(!label(host, "allVotedLine")->isVisible());
    QVERIFY(host.log().contains(
        QStringLiteral("늦게 접속한 학생에게 투표 내용을 보내고 투표를 시작하게 했습니다. - 투표할 학생 5명")));
    duringVote[0]->send("21");
    QVERIFY(HostFixture::waitFor([&] { return host.next()->isEnabled(); }));
    QCOMPARE(label(host, "voteLabel")->text(), QStringLiteral("5명 투표 완료"));
    host.next()->click();
    peers.push_back(std::move(duringVote[0]));
    QVERIFY(HostFixture::waitFor([&] { return allReceived(peers, "#03"); }));
    // Five votes: "00", "10", "20", "01" and "21". The first digits 0, 1, 2, 0, 2 count as 2, 1, 2
    // and the second digits 0, 0, 0, 1, 1 as 3 and 2.
    const auto& tallies = presentation->session().tallies();
    QCOMPARE(tallies.at(0, 0), 2);
    QCOMPARE(tallies.at(0, 1), 1);
    QCOMPARE(tallies.at(0, 2), 2);
    QCOMPARE(tallies.at(1, 0), 3);
    QCOMPARE(tallies.at(1, 1), 2);
}

// A student who disconnects without voting stops being waited for, while a vote already received
// stays counted. The first half loses a student while another still has to vote; the second loses
// the last one who was missing.
void HostVoteTest::lostVoterNoLongerHoldsTheClassInStageThree()
{
    HostFixture host;
    HostPresentation* presentation = host.start(3);
    auto peers = host.connectPeers(3);
    host.next()->click();
    QVERIFY(HostFixture::waitFor([&] { return host.next()->isEnabled(); }));
    host.next()->click();
    QVERIFY(HostFixture::waitFor([&] { return allReceived(peers, "#02"); }));
    peers[0]->send("00");
    QVERIFY(HostFixture::waitFor([&] { return presentation->session().receivedVotes() == 1; }));
    peers[1]->socket.abort();
    QVERIFY(HostFixture::waitFor([&] { return presentation->session().connectedCount() == 2; }));
    // Someone who can still vote has not: the teacher waits.
    QVERIFY(!host.next()->isEnabled());
    peers[2]->send("11");
    QVERIFY(HostFixture::waitFor([&] { return host.next()->isEnabled(); }));
    QVERIFY(label(host, "allVotedLine")->text().contains(QStringLiteral("접속이 끊긴 학생이 1명")));
    host.next()->click();
    QCOMPARE(presentation->stage(), 4);
    QVERIFY(
        HostFixture::waitFor([&] { return peers[0]->received.endsWith("#03") && peers[2]->received.endsWith("#03"); }));

    // The same way out when the last one missing leaves after the others voted.
    HostFixture second;
    second.start(2);
    auto pair = second.connectPeers(2);
    second.next()->click();
    QVERIFY(HostFixture::waitFor([&] { return second.next()->isEnabled(); }));
    second.next()->click();
    QVERIFY(HostFixture::waitFor([&] { return allReceived(pair, "#02"); }));
    pair[0]->send("20");
    QVERIFY(HostFixture::waitFor([&] { return second.window.presentation()->session().receivedVotes() == 1; }));
    QVERIFY(!second.next()->isEnabled());
    // An orderly close here, where the first half used abort(): both ways of leaving must free the
    // class. One vote is in and nobody connected owes one, so the button comes on without any
    // further vote.
    pair[1]->socket.disconnectFromHost();
    QVERIFY(HostFixture::waitFor([&] { return second.next()->isEnabled(); }));
}

// A hung PC or half a vote keeps a vote owed for good; after a while without a new vote the
// teacher may end with the votes received, once told how many have not voted.
void HostVoteTest::silentVoterNoLongerHoldsTheClass()
{
    // The quiet time after which the teacher may end early, in milliseconds. It must be long
    // enough for the checks up to the disabled button to finish inside it, and short enough for
    // waitFor to outlast it.
    HostFixture host(3000);
    HostPresentation* presentation = host.start(3);
    auto peers = host.connectPeers(3);
    host.next()->click();
    QVERIFY(HostFixture::waitFor([&] { return host.next()->isEnabled(); }));
    host.next()->click();
    QVERIFY(HostFixture::waitFor([&] { return allReceived(peers, "#02"); }));
    QCOMPARE(label(host, "owedLabel")->text(), QStringLiteral("아직 투표하지 않은 학생 3명"));
    QVERIFY(label(host, "owedLabel")->isVisible());
    // Half a vote: one digit where two items need two. It must neither count nor lower the number
    // of votes owed, so with the complete "21" from peers[0] the label goes from 3 to 2 and not to
    // 1.
    peers[1]->send("1");
    peers[0]->send("21");
    QVERIFY(HostFixture::waitFor([&] { return presentation->session().receivedVotes() == 1; }));
    QCOMPARE(label(host, "owedLabel")->text(), QStringLiteral("아직 투표하지 않은 학생 2명"));
    QVERIFY(!host.next()->isEnabled());

    // No more votes are sent, so what turns the button on here is the quiet time running out.
    QVERIFY(HostFixture::waitFor([&] { return host.next()->isEnabled(); }));
    QVERIFY(label(host, "allVotedLine")->text().contains(QStringLiteral("아직 2명이 투표하지 않았습니다.")));
    const QString question = QStringLiteral("아직 2명이 투표하지 않았습니다.\n"
                                            "지금까지 받은 1명의 투표로 투표를 마치시겠습니까?");
    // Ending early loses votes, so the teacher is asked and told both numbers. No keeps stage 3
    // open; Yes ends the vote for all three PCs, including the two that never completed one.
    host.dialogs.queueAnswer(Dialogs::Answer::No);
    host.next()->click();
    QCOMPARE(host.dialogs.shown().last().text, question);
    QCOMPARE(host.dialogs.shown().last().caption, QStringLiteral("인터넷 연동 투표"));
    QCOMPARE(presentation->stage(), 3);
    host.dialogs.queueAnswer(Dialogs::Answer::Yes);
    host.next()->click();
    QCOMPARE(presentation->stage(), 4);
    QVERIFY(HostFixture::waitFor([&] { return allReceived(peers, "#03"); }));
    // The rest of the half vote comes too late.
    peers[1]->send("0");
    peers[2]->send("00");
    QVERIFY(HostFixture::waitFor([&] { return host.log().count(QStringLiteral("무시했습니다")) >= 2; }));

    presentation->stageWidget()->findChild<QPushButton*>(QStringLiteral("revealButton"))->click();
    QCOMPARE(presentation->resultScreen()->reveal().barScale(), 1);
    presentation->resultScreen()->closeButton()->click();
    const QString path = host.dir.filePath(QStringLiteral("result.kvr"));
    host.dialogs.queuePath(path);
    presentation->stageWidget()->findChild<QPushButton*>(QStringLiteral("saveResultButton"))->click();
    QCOMPARE(host.dialogs.messages().last(), QStringLiteral("저장 성공!"));
    VoteResult saved;
    QVERIFY(VoteResultFile::load(QFile::encodeName(path).toStdString(), saved).opened);
    // Only the "21" of peers[0] counts: one vote for the third answer of the first item and one
    // for the second answer of the second.
    VoteTallies expected;
    ++expected.at(0, 2);
    ++expected.at(1, 1);
    QVERIFY(saved.tallies == expected);
}

void HostVoteTest::refusedVoteIsLoggedOnceAndMayBeMended()
{
    HostFixture host;
    HostPresentation* presentation = host.start(2);
    auto peers = host.connectPeers(2);
    host.next()->click();
    QVERIFY(HostFixture::waitFor([&] { return host.next()->isEnabled(); }));
    host.next()->click();
    QVERIFY(HostFixture::waitFor([&] { return allReceived(peers, "#02"); }));
    // Counts refusals from the server's own signal. The second refusal from the same connection
    // adds no log line, so the log alone could not tell the test when it has been handled.
    int refusals = 0;
    QObject::connect(presentation->findChild<VoteServer*>(), &VoteServer::received,
                     [&](const HostVoteSession::Receipt& receipt) {
                         refusals += receipt.kind == HostVoteSession::Receipt::Kind::Refused ? 1 : 0;
                     });

    const QString refused = QStringLiteral("올바르지 않은 투표를 받아 세지 않았습니다");
    peers[0]->send("x1");
    QVERIFY(HostFixture::waitFor([&] { return refusals == 1; }));
    QVERIFY(host.log().contains(refused + QStringLiteral(": x1 (1번째 항목의 답이 숫자가 아닙니다.)")));
    QCOMPARE(label(host, "owedLabel")->text(), QStringLiteral("아직 투표하지 않은 학생 2명"));
    // Refused again, but the log keeps its single line for this connection, so a client that
    // repeats a bad vote cannot fill the log.
    peers[0]->send("31");
    QVERIFY(HostFixture::waitFor([&] { return refusals == 2; }));
    QCOMPARE(host.log().count(refused), 1);
    QCOMPARE(label(host, "owedLabel")->text(), QStringLiteral("아직 투표하지 않은 학생 2명"));
    QVERIFY(!host.next()->isEnabled());

    // The same student, another student: each refused once, each may still vote.
    peers[1]->send("05");
    QVERIFY(HostFixture::waitFor([&] { return refusals == 3; }));
    QVERIFY(host.log().contains(refused + QStringLiteral(": 05 (2번째 항목에는 6번 답이 없습니다.)")));
    QCOMPARE(host.log().count(refused), 2);
    // A refused vote leaves the student owing one, so a proper vote from the same connection is
    // still taken.
    peers[0]->send("01");
    QVERIFY(HostFixture::waitFor([&] { return presentation->session().receivedVotes() == 1; }));
    QCOMPARE(label(host, "owedLabel")->text(), QStringLiteral("아직 투표하지 않은 학생 1명"));
    peers[1]->send("10");
    QVERIFY(HostFixture::waitFor([&] { return host.next()->isEnabled(); }));
    QVERIFY(label(host, "allVotedLine")->text().startsWith(QStringLiteral("모든 사람이 투표하였습니다.")));
    QCOMPARE(presentation->session().tallies().at(0, 0), 1);
    QCOMPARE(presentation->session().tallies().at(0, 1), 1);
    QCOMPARE(presentation->session().tallies().at(1, 0), 1);
    QCOMPARE(presentation->session().tallies().at(1, 1), 1);
}

// Mixes input that must not count with votes that must: bytes sent before the start, a refused
// vote, a second vote from one connection and a flood. Five students are asked, four votes count
// and the flooding one ends up as a lost voter.
void HostVoteTest::strayBytesAndFloodsAreNotCounted()
{
    HostFixture host;
    HostPresentation* presentation = host.start(4);
    auto peers = host.connectPeers(4);
    peers[0]->send("22");
    host.next()->click();
    // Sent before "#02". If it were kept, the "10" that follows later would be read as "11" with a
    // digit left over, and the tallies would be wrong.
    peers[1]->send("1");
    QVERIFY(HostFixture::waitFor([&] { return host.next()->isEnabled(); }));
    host.next()->click();
    QVERIFY(HostFixture::waitFor([&] { return allReceived(peers, "#02"); }));
    // Asked to vote as it joins: its vote counts.
    auto late = host.connectPeers(1);
    late[0]->send("00");
    // Refused, then a real vote.
    peers[0]->send("x1");
    QVERIFY(HostFixture::waitFor([&] { return host.log().contains(QStringLiteral("세지 않았습니다: x1")); }));
    peers[0]->send("01");
    // The "1" sent before the start is not part of this vote.
    peers[1]->send("10");
    // Twice from one connection.
    peers[2]->send("20");
    // Wait for all four votes before the repeated one is sent, so the count still being 4 at the
    // end shows that the repetition was not added.
    QVERIFY(HostFixture::waitFor([&] { return presentation->session().receivedVotes() == 4; }));
    peers[2]->send("20");
    // A flood is closed, whatever it holds.
    peers[3]->send(QByteArray(200000, '0'));
    QVERIFY(HostFixture::waitFor([&] { return peers[3]->socket.state() == QAbstractSocket::UnconnectedState; }));
    QVERIFY(host.log().contains(QStringLiteral("너무 많은 데이터를 보낸 접속을 끊었습니다.")));
    QVERIFY(HostFixture::waitFor([&] { return host.next()->isEnabled(); }));
    QCOMPARE(presentation->session().receivedVotes(), 4);
    // The counted votes are "00", "01", "10" and "20": the first digits give 2, 1, 1 and the
    // second digits 3 and 1.
    const auto& tallies = presentation->session().tallies();
    QCOMPARE(tallies.at(0, 0), 2);
    QCOMPARE(tallies.at(0, 1), 1);
    QCOMPARE(tallies.at(0, 2), 1);
    QCOMPARE(tallies.at(1, 0), 3);
    QCOMPARE(tallies.at(1, 1), 1);
    QCOMPARE(presentation->session().lostVoters(), 1);
}

// The connection over the bound is told why before it is closed, in the bytes every
// client shows as a text.
void HostVoteTest::fullClassIsTold()
{
    HostFixture host;
    HostPresentation* presentation = host.start(30);
    auto peers = host.connectPeers(HostVoteSession::MaxConnections);
    TestPeer over(presentation->port());
    QVERIFY(HostFixture::waitFor([&] { return over.socket.state() == QAbstractSocket::UnconnectedState; }));
    // Students' clients expect Korean text in CP949, so the expected bytes are converted from
    // UTF-8 before comparing. The refused connection must also not be counted as a student.
    QCOMPARE(over.received, QByteArray::fromStdString(*cp949::fromUtf8("참여 인원(최대 250명)이 가득 찼습니다.")));
    QCOMPARE(presentation->session().connectedCount(), HostVoteSession::MaxConnections);
    QVERIFY(host.log().contains(QStringLiteral("접속이 너무 많아 새 접속을 끊었습니다. (최대 250명)")));
    // Room again once one leaves.
    peers.front()->socket.abort();
    QVERIFY(HostFixture::waitFor(
        [&] { return presentation->session().connectedCount() == HostVoteSession::MaxConnections - 1; }));
    host.connectPeers(1);
}

void HostVoteTest::busyPortKeepsTheStartWindow()
{
    QTcpServer busy;
    // Port 0 lets the system choose a free port. The socket stays open for the whole test, which
    // keeps that port taken when the host tries it.
    QVERIFY(busy.listen(QHostAddress::Any, 0));
    HostFixture host;
    host.open(host.writeVote(picnicVote()));
    host.child<QLineEdit>("portBox")->setText(QString::number(busy.serverPort()));
    host.child<QPushButton>("startButton")->click();
    QVERIFY(!host.window.presentation());
    QVERIFY(host.window.isVisible());
    QCOMPARE(host.dialogs.messages().size(), 1);
    QVERIFY(host.dialogs.messages().first().startsWith(
        QStringLiteral("포트 %1번으로 서버를 열 수 없습니다.").arg(busy.serverPort())));

    // The same window is started again with a free port, so a failed start must leave nothing half
    // open.
    host.child<QLineEdit>("portBox")->setText(QString::number(freePort()));
    host.child<QPushButton>("startButton")->click();
    QVERIFY(host.window.presentation());
    QCOMPARE(host.window.presentation()->stage(), 1);
}

void HostVoteTest::unsoundVoteOrPortIsRefused()
{
    // An item without answers, a vote with six items, and two ports outside 1 to 65535. Each must
    // stop at the start button with a single message and leave the start window in place.
    VoteList noAnswers = picnicVote();
    noAnswers.items[1].answerCount = 0;
    VoteList sixItems = picnicVote();
    sixItems.count = 6;
    const struct {
        VoteList votes;
        QString port;
    } cases[] = {{noAnswers, QStringLiteral("17001")},
                 {sixItems, QStringLiteral("17001")},
                 {picnicVote(), QStringLiteral("0")},
                 {picnicVote(), QStringLiteral("70000")}};
    for (const auto& c : cases) {
        HostFixture host;
        host.open(host.writeVote(c.votes));
        // Opening the file may already have shown something; clearing it makes the single message
        // below the one from the start button.
        host.dialogs.clear();
        host.child<QLineEdit>("portBox")->setText(c.port);
        host.child<QPushButton>("startButton")->click();
        QVERIFY(!host.window.presentation());
        QCOMPARE(host.dialogs.messages().size(), 1);
        QVERIFY(host.window.isVisible());
    }
}

void HostVoteTest::unreadableFileKeepsWhatWasOpen()
{
    HostFixture host;
    auto* start = host.child<QPushButton>("startButton");
    QVERIFY(!start->isEnabled());
    host.open(host.dir.filePath(QStringLiteral("missing.kve")));
    QCOMPARE(host.dialogs.messages(), QStringList {QString::fromUtf8(messages::OpenError)});
    QCOMPARE(host.dialogs.shown().last().caption, QStringLiteral("인터넷 연동 투표"));
    QVERIFY(!start->isEnabled());
    QCOMPARE(host.child<QLineEdit>("filePathBox")->text(), QStringLiteral("(열어주세요)"));

    const QString path = host.writeVote(picnicVote());
    host.open(path);
    QCOMPARE(host.child<QLabel>("itemCountLabel")->text(), QStringLiteral("전체 2개"));
    QCOMPARE(host.child<QLabel>("dateLabel")->text(), QStringLiteral("2026-03-05"));
    QVERIFY(start->isEnabled());
    // The failed open must not touch the vote that is already loaded: path, item count and start
    // button stay as they were.
    host.open(host.dir.filePath(QStringLiteral("gone.kve")));
    QCOMPARE(host.child<QLineEdit>("filePathBox")->text(), path);
    QCOMPARE(host.child<QLabel>("itemCountLabel")->text(), QStringLiteral("전체 2개"));
    QVERIFY(start->isEnabled());
}

void HostVoteTest::editorAndHelpPanel()
{
    HostFixture host;
    QSignalSpy quit(&host.window, &HostStartWindow::quitRequested);
    // The host leaves only when the editor really started. On failure it stays and names the
    // program it could not run, so the teacher is not left with no window at all.
    host.starter.startSucceeds = false;
    host.child<QPushButton>("editorButton")->click();
    QCOMPARE(quit.count(), 0);
    QCOMPARE(host.dialogs.messages(),
             QStringList {ModuleStarter::failureText(host.dir.filePath(QStringLiteral("ballot_edit")))});
    host.starter.startSucceeds = true;
    host.child<QPushButton>("editorButton")->click();
    QCOMPARE(quit.count(), 1);
    QCOMPARE(host.starter.starts.last().program, host.dir.filePath(QStringLiteral("ballot_edit")));
    QCOMPARE(host.starter.starts.last().workingDirectory, host.dir.path());

    host.child<QPushButton>("helpButton")->click();
    QVERIFY(host.child("helpPanel")->isVisible());
    host.child<QPushButton>("helpPageButton")->click();
    host.child<QPushButton>("programFolderButton")->click();
    // The help page and the program folder go through the same page opener, in the order of the
    // two clicks.
    QCOMPARE(host.pages.pages,
             (QList<QUrl> {QUrl(QStringLiteral("http://site.invalid/kelvora2/help")),
                           QUrl::fromLocalFile(host.dir.path())}));
    QCOMPARE(host.child<QPushButton>("helpPageButton")->text(),
             QStringLiteral("페이지로 이동(http://site.invalid/kelvora2/help)"));
    host.child<QPushButton>("closeHelpButton")->click();
    QVERIFY(!host.child("helpPanel")->isVisible());
}

void HostVoteTest::logKeepsItsLastLines()
{
    StatusPanel panel;
    // Lines are numbered from 0 and 100 more are written than the panel keeps, so the last one is
    // LogLines + 99. The tags must come back as typed, which shows that log text is not read as
    // markup.
    for (int line = 0; line < StatusPanel::LogLines + 100; ++line)
        panel.log(QStringLiteral("<b>%1</b>").arg(line));
    QCOMPARE(panel.logView()->blockCount(), StatusPanel::LogLines);
    QVERIFY(panel.logView()->toPlainText().endsWith(QStringLiteral("<b>%1</b>").arg(StatusPanel::LogLines + 99)));
}

void HostVoteTest::soundsFollowTheBox()
{
    for (const bool soundsOff : {false, true}) {
        HostFixture host;
        QDir(host.dir.path()).mkpath(QStringLiteral("snd"));
        for (const char* name : {"bgm1.wma", "connect.wav", "elect_ok.wav", "show_result.wav", "result_bang.wav"}) {
            // Opening for writing creates an empty file, which is enough here: the test looks at
            // which sounds are asked for and plays none.
            QFile file(host.dir.filePath(QStringLiteral("snd/") + QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        host.open(host.writeVote(picnicVote()));
        // Started by hand and not through host.start(), because the sound box has to be set
        // between opening the vote and starting. One expected student and one peer also keep the
        // question about missing students away.
        host.child<QSpinBox>("studentsBox")->setValue(1);
        host.child<QLineEdit>("portBox")->setText(QString::number(freePort()));
        host.child<QCheckBox>("soundsOffBox")->setChecked(soundsOff);
        host.child<QPushButton>("startButton")->click();
        auto peers = host.connectPeers(1);
        host.next()->click();
        QVERIFY(HostFixture::waitFor([&] { return host.next()->isEnabled(); }));
        host.next()->click();
        QVERIFY(HostFixture::waitFor([&] { return peers[0]->received.endsWith("#02"); }));
        peers[0]->send("00");
        QVERIFY(HostFixture::waitFor([&] { return host.next()->isEnabled(); }));
        const QStringList expected = {QStringLiteral("play bgm1.wma"), QStringLiteral("play connect.wav"),
                                      QStringLiteral("play elect_ok.wav")};
        // The same three lines are expected with sounds on and missing with sounds off. With the
        // box ticked the log must be empty altogether, so a sound not listed here is caught as
        // well.
        for (const QString& line : expected)
            QCOMPARE(host.soundLog.contains(line), !soundsOff);
        if (soundsOff)
            QVERIFY(host.soundLog.isEmpty());
    }
}

// Both quit buttons, on the start window and on the presentation, raise the same quitRequested
// signal. The signal only asks for the end, so the test can start a presentation after the first
// one.
void HostVoteTest::quitEndsTheProgram()
{
    HostFixture host;
    QSignalSpy quit(&host.window, &HostStartWindow::quitRequested);
    host.child<QPushButton>("quitButton")->click();
    QCOMPARE(quit.count(), 1);
    HostPresentation* presentation = host.start(2);
    presentation->stageWidget()->quitButton()->click();
    QCOMPARE(quit.count(), 2);
}

QTEST_MAIN(HostVoteTest)
#include "HostVoteTest.moc"
