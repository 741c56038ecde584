/*
 * Runs the real host presentation and real client windows against each other over 127.0.0.1. The
 * first test clicks the host's NEXT button through joining, content, voting and the end, and waits
 * for the students to show the matching state before it goes on; it then loads the saved result
 * file and compares it with the answers clicked. The second test fills the host to its connection
 * limit and checks what one more student is told.
 */
#include "netballot_client/ClientVotingPanel.h"
#include "netballot_client/ClientWindow.h"
#include "netballot_client/ConnectPanel.h"
#include "netballot_client/NoticePanel.h"
#include "netballot_client/tests/end_to_end/TestStudent.h"
#include "netballot_host/tests/support/HostTestSupport.h"

#include "core/VoteResultFile.h"

#include <QLabel>
#include <QRadioButton>

using namespace kelvora;
using namespace kelvora::test;

class NetworkedVoteTest : public QObject {
    Q_OBJECT

private slots:
    void hostAndClientsRunTheWholeVote();
    void studentOverTheBoundIsToldTheClassIsFull();
};

void NetworkedVoteTest::hostAndClientsRunTheWholeVote()
{
    HostFixture host;
    HostPresentation* presentation = host.start(3);
    QVERIFY(presentation);
    std::vector<std::unique_ptr<Student>> students;
    for (int i = 0; i < 3; ++i) {
        students.push_back(std::make_unique<Student>());
        students.back()->connectTo(presentation->port());
    }
    for (auto& student : students)
        QVERIFY(HostFixture::waitFor([&] { return student->status().startsWith(QStringLiteral("접속되었습니다.")); }));
    // Has to hold before the click below: goToContent compares this count with the expected number
    // of students and asks a question when they differ.
    QCOMPARE(presentation->session().connectedCount(), 3);

    host.next()->click();
    for (auto& student : students)
        QVERIFY(HostFixture::waitFor(
            [&] { return student->status() == QStringLiteral("곧 투표를 시작합니다. (투표 개수 : 2개)"); }));
    // goToContent disables NEXT until the content has gone out to the students, and click() on a
    // disabled button does nothing.
    QVERIFY(HostFixture::waitFor([&] { return host.next()->isEnabled(); }));

    host.next()->click();
    for (auto& student : students)
        QVERIFY(HostFixture::waitFor([&] { return student->window.currentPanel() == student->window.votingPanel(); }));
    const std::vector<std::vector<int>> choices = {{3, 2}, {1, 1}, {3, 2}};
    for (std::size_t i = 0; i < students.size(); ++i)
        students[i]->vote(choices[i]);
    for (auto& student : students)
        QVERIFY(HostFixture::waitFor([&] { return student->window.currentPanel() == student->window.thanksPanel(); }));
    // updateVoting has enabled NEXT by now, and with no vote outstanding leaveVoting goes to the
    // end without a question.
    QVERIFY(HostFixture::waitFor([&] { return host.next()->isEnabled(); }));

    host.next()->click();
    for (auto& student : students)
        QVERIFY(HostFixture::waitFor([&] { return student->window.currentPanel() == student->window.endPanel(); }));

    const QString path = host.dir.filePath(QStringLiteral("class.kvr"));
    // The path has to be queued first, because click() runs saveResult to its end before it
    // returns.
    host.dialogs.queuePath(path);
    presentation->stageWidget()->findChild<QPushButton*>(QStringLiteral("saveResultButton"))->click();
    QCOMPARE(host.dialogs.messages(), QStringList {QStringLiteral("저장 성공!")});
    VoteResult saved;
    QVERIFY(VoteResultFile::load(QFile::encodeName(path).toStdString(), saved).opened);
    VoteTallies expected;
    // Answers count from 1 and tallies from 0: {3, 2} raises answer 2 of item 0 and answer 1 of
    // item 1.
    for (const auto& choice : choices)
        for (std::size_t item = 0; item < choice.size(); ++item)
            ++expected.at(static_cast<int>(item), choice[item] - 1);
    QVERIFY(saved.tallies == expected);
    QVERIFY(saved.votes == picnicVote());
    for (auto& student : students)
        QVERIFY(student->dialogs.shown().isEmpty());
}

void NetworkedVoteTest::studentOverTheBoundIsToldTheClassIsFull()
{
    HostFixture host;
    HostPresentation* presentation = host.start(30);
    // Takes every place the host has, so the student below is one too many.
    auto peers = host.connectPeers(HostVoteSession::MaxConnections);
    Student student;
    student.connectTo(presentation->port());
    // The refusal and the lost connection each bring up a dialog, so waiting for the first alone
    // could compare an incomplete list.
    QVERIFY(HostFixture::waitFor([&] { return student.dialogs.shown().size() == 2; }));
    QCOMPARE(student.dialogs.messages(),
             (QStringList {QStringLiteral("참여 인원(최대 250명)이 가득 찼습니다."),
                           QStringLiteral("서버와 접속이 끊겼습니다.")}));
    // Back on the connect panel, free to try again later.
    QVERIFY(student.child<QPushButton>(QStringLiteral("connectButton"))->isEnabled());
    QCOMPARE(student.window.currentPanel(), student.window.connectPanel());
}

QTEST_MAIN(NetworkedVoteTest)
#include "NetworkedVoteTest.moc"
