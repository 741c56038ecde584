/*
 * Tests that the host's windows fit, by showing them and asking layoutFaults() for a list that
 * must be empty. One test takes the start window with the sample file open. The other runs once
 * for each row of its _data slot and brings the presentation to the stage that row names, with a
 * very long question in the vote.
 */
#include "netballot_host/tests/support/HostTestSupport.h"

#include "ui/PresentationDisplay.h"
#include "ui/VoteResultScreen.h"
#include "ui/tests/support/ScreenFit.h"

#include <QTest>

using namespace kelvora;
using namespace kelvora::test;

namespace {

// The sample vote with its first question as long as the file allows.
VoteList sampleWithLongQuestion()
{
    // QVERIFY leaves a function with a plain return, which does not compile in one that returns a
    // value, so a failed load ends the program through qFatal.
    VoteDocument document;
    if (!VoteFile::load(KELVORA_SAMPLES "/vote.kve", document, VoteFile::Reader::Host).opened)
        qFatal("sample vote not read");
    document.votes.items[0].question = longText(499);
    return document.votes;
}

QString lines(const QStringList& faults)
{
    return faults.join(QLatin1Char('\n'));
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data supplies the rows
// for the slot it is named after. The class sits in a .cpp file, so its moc file is included at
// the end.
class HostLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void startWindowFitsTheScreen()
    {
        HostFixture host;
        host.open(QStringLiteral(KELVORA_SAMPLES "/vote.kve"));
        // Sizes are measured only once the window is on screen, when its layout has been applied.
        QVERIFY(QTest::qWaitForWindowExposed(&host.window));
        QCOMPARE(host.dialogs.messages(), QStringList());
        const QStringList faults = layoutFaults(host.window);
        QVERIFY2(faults.isEmpty(), qPrintable(lines(faults)));
    }

    // An empty address leaves the address box as it is and skips the label checks, which only the
    // joining stage needs.
    void everyScreenFitsTheStage_data()
    {
        QTest::addColumn<int>("stage");
        QTest::addColumn<QString>("address");
        QTest::newRow("joining") << 1 << QStringLiteral("192.168.0.10");
        QTest::newRow("joining, 64-character address")
            << 1 << QStringLiteral("ict-room-teacher-pc-03.gyeonggi-middle-school.classroom.local.kr");
        QTest::newRow("sending") << 2 << QString();
        QTest::newRow("voting") << 3 << QString();
        QTest::newRow("end") << 4 << QString();
        QTest::newRow("result, 499-byte question") << 5 << QString();
    }

    // Each screen of the stage, with the sample vote and a question as long as the file
    // allows: every control on the stage, no text cut, long texts inside their box.
    void everyScreenFitsTheStage()
    {
        QFETCH(int, stage);
        QFETCH(QString, address);
        HostFixture host;
        // Filled in before host.start(), so that the presentation begins with the address under
        // test.
        if (!address.isEmpty())
            host.child<QLineEdit>("addressBox")->setText(address);
        HostPresentation* presentation = host.start(1, sampleWithLongQuestion());
        QVERIFY(presentation);
        PresentationStage& screens = *presentation->stageWidget();
        // Row 5 is not a stage of its own: it shows stage 4 and then presses the reveal button,
        // which must bring up the result screen.
        screens.showStage(std::min(stage, 4));
        if (stage == 5) {
            screens.findChild<QPushButton*>(QStringLiteral("revealButton"))->click();
            QVERIFY(presentation->resultScreen()->isVisible());
        }
        QWidget& shown = *presentation->display()->stage();
        QVERIFY(QTest::qWaitForWindowExposed(presentation->display()));
        const QStringList faults = layoutFaults(shown, false);
        QVERIFY2(faults.isEmpty(), qPrintable(lines(faults)));
        // The address the students type shows whole, for the PC clients and for browsers.
        if (!address.isEmpty())
            for (const char* name : {"addressLabel", "webAddressLabel"}) {
                auto* label = shown.findChild<FittedTextLabel*>(QString::fromLatin1(name));
                QVERIFY(label && label->isVisible());
                // The label's full text must hold the address and, as a separate matter, nothing
                // of it may be cut; a failure prints the label's name and inner size.
                QVERIFY(label->fullText().contains(address));
                QVERIFY2(!label->cut(),
                         qPrintable(QStringLiteral("%1: %2 x %3")
                                        .arg(QString::fromLatin1(name))
                                        .arg(label->contentsRect().width())
                                        .arg(label->contentsRect().height())));
            }
    }
};

// Supplies main() with the application object that the widgets need.
QTEST_MAIN(HostLayoutTest)
#include "HostLayoutTest.moc"
