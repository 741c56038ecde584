/*
 * Drives one client window against a listening socket on the same PC up to a chosen step, then
 * measures its layout. The steps build on each other, so each data row starts from a fresh window
 * and runs every earlier step first. The test plays the host itself by writing protocol bytes on
 * the accepted connection. At the end no message box may have appeared and the layout check must
 * return an empty list.
 */
#include "netballot_client/ClientVotingPanel.h"
#include "netballot_client/ClientWindow.h"
#include "netballot_client/NoticePanel.h"

#include "protocol/VoteMessages.h"
#include "ui/ScriptedDialogs.h"
#include "ui/tests/support/RecordingPageOpener.h"
#include "ui/tests/support/ScreenFit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace kelvora;
using namespace kelvora::test;

namespace {

// The sample's first question made as long as the file allows, with ten answers as long
// as an answer may be (three syllables and a digit, 7 bytes).
VoteList longVote()
{
    VoteList votes;
    // Two items, so the sending step has to press the next button twice; the second item is short
    // and replaces the long one on screen.
    votes.count = 2;
    votes.items[0].question = longText(499);
    votes.items[0].answerCount = VoteList::MaxAnswers;
    for (int answer = 0; answer < VoteList::MaxAnswers; ++answer)
        votes.items[0].answers[static_cast<std::size_t>(answer)] = "체험학" + std::to_string(answer % 10);
    votes.items[1].question = "학급 티셔츠 색깔은?";
    votes.items[1].answerCount = 2;
    votes.items[1].answers[0] = "하늘색";
    votes.items[1].answers[1] = "노랑";
    return votes;
}

} // namespace

class ClientLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void everyPanelFitsTheScreen_data()
    {
        QTest::addColumn<int>("step");
        QTest::newRow("connect") << 0;
        QTest::newRow("content received") << 1;
        QTest::newRow("voting, 499-byte question, ten answers") << 2;
        QTest::newRow("sending") << 3;
        QTest::newRow("end") << 4;
    }

    // The window through a whole vote, step by step: every control in reach, no label cut,
    // the question inside its box.
    void everyPanelFitsTheScreen()
    {
        QFETCH(int, step);
        QTcpServer host;
        // Port 0 lets the system pick a free port, which is read back below, so parallel runs do
        // not collide.
        QVERIFY(host.listen(QHostAddress::LocalHost, 0));
        ScriptedDialogs dialogs;
        RecordingPageOpener pages;
        ClientWindow window(dialogs, pages, QUrl(QStringLiteral("http://site.invalid/kelvora2/netballot_client")));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* status = window.findChild<QLabel*>(QStringLiteral("statusBox"));
        QTcpSocket* peer = nullptr;
        // The blocks test with >=, so step 3 also runs blocks 1 and 2. The later blocks write
        // through the peer that is set here.
        if (step >= 1) {
            window.findChild<QLineEdit*>(QStringLiteral("addressBox"))->setText(QStringLiteral("127.0.0.1"));
            window.findChild<QLineEdit*>(QStringLiteral("portBox"))->setText(QString::number(host.serverPort()));
            window.findChild<QPushButton*>(QStringLiteral("connectButton"))->click();
            QTRY_VERIFY_WITH_TIMEOUT(host.hasPendingConnections(), 10000);
            peer = host.nextPendingConnection();
            peer->write(QByteArray::fromStdString(VoteMessages::content(longVote())));
            // The count in the status shows that the content was stored, so row 1 measures that
            // text and not the earlier connected one.
            QTRY_VERIFY_WITH_TIMEOUT(status->text().contains(QStringLiteral("2개")), 10000);
        }
        if (step >= 2) {
            peer->write("#02");
            QTRY_COMPARE_WITH_TIMEOUT(window.currentPanel(), window.votingPanel(), 10000);
            QVERIFY(window.findChild<QRadioButton*>(QStringLiteral("answerRadio10"))->isVisible());
        }
        if (step >= 3) {
            auto* next = window.findChild<QPushButton*>(QStringLiteral("nextButton"));
            // One pass per item; the second press completes the vote.
            for (int item = 0; item < 2; ++item) {
                QTest::mouseClick(window.findChild<QRadioButton*>(QStringLiteral("answerRadio1")), Qt::LeftButton);
                next->click();
            }
            // Checked with no wait, because the thanks panel replaces this text once the vote has
            // gone out.
            QVERIFY(window.findChild<QLabel*>(QStringLiteral("sendingBox"))->isVisible());
        }
        if (step >= 4) {
            // Waiting for the thanks panel first means the end message arrives after a completed
            // vote, not during the sending.
            QTRY_COMPARE_WITH_TIMEOUT(window.currentPanel(), window.thanksPanel(), 10000);
            peer->write("#03");
            QTRY_COMPARE_WITH_TIMEOUT(window.currentPanel(), window.endPanel(), 10000);
        }
        // A message box would mean the run left the expected path, for example by losing the
        // connection.
        QCOMPARE(dialogs.messages(), QStringList());
        const QStringList faults = layoutFaults(window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(ClientLayoutTest)
#include "ClientLayoutTest.moc"
