#include "ui/TitleStrip.h"
#include "ui/ClockLabel.h"
#include "ui/DateLabel.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QtTest>

using namespace kelvora;

namespace {

// The strip's width for a name that leaves `travel` pixels of way between its places.
int stripWidthFor(TitleStrip& strip, int travel)
{
    return strip.nameLabel()->width() + 2 * TitleStrip::Margin + travel;
}

} // namespace

class TitleStripTest : public QObject {
    Q_OBJECT

private slots:
    void shortNameTravelsAcrossAndRestsAtEachEnd()
    {
        QElapsedTimer clock;
        clock.start();
        TitleStrip strip;
        strip.setText("새 문서");
        strip.resize(stripWidthFor(strip, 10), 20);
        const int right = TitleStrip::Margin + 10;
        QCOMPARE(strip.nameLeft(), TitleStrip::Margin);

        // First step 100 ms after start.
        QTest::qWait(60);
        QCOMPARE(strip.nameLeft(), TitleStrip::Margin);
        QTRY_VERIFY_WITH_TIMEOUT(strip.nameLeft() > TitleStrip::Margin, 300);
        QVERIFY(clock.elapsed() >= TitleStrip::FirstStepMs);
        QVERIFY(strip.nameLeft() < TitleStrip::Margin + 10);

        // Ten steps of 30 ms to the right-aligned place.
        QTRY_COMPARE_WITH_TIMEOUT(strip.nameLeft(), right, 1000);
        const qint64 arrived = clock.elapsed();
        QVERIFY(arrived >= TitleStrip::FirstStepMs + 9 * TitleStrip::StepMs);

        // Two seconds of rest, then back to the left.
        QTest::qWait(1700);
        QCOMPARE(strip.nameLeft(), right);
        QTRY_VERIFY_WITH_TIMEOUT(strip.nameLeft() < right, 1000);
        QVERIFY(clock.elapsed() - arrived >= TitleStrip::RestMs - 50);
        QTRY_COMPARE_WITH_TIMEOUT(strip.nameLeft(), TitleStrip::Margin, 1000);
        QTest::qWait(500);
        QCOMPARE(strip.nameLeft(), TitleStrip::Margin);
    }

    void longNameShowsBothEnds()
    {
        TitleStrip strip;
        strip.setText("/home/선생님/문서/2024학년도/3학년 2반/자리바꾸기/1학기.kvc");
        const int overhang = 20;
        strip.resize(strip.nameLabel()->width() - overhang, 20);
        const int left = strip.width() - strip.nameLabel()->width() - TitleStrip::Margin;
        QCOMPARE(left, -overhang - TitleStrip::Margin);

        // Its beginning shows first and rests there.
        QTest::qWait(1500);
        QCOMPARE(strip.nameLeft(), TitleStrip::Margin);
        // Then it slides until its end is 5 pixels inside the strip, and stops there.
        QTRY_COMPARE_WITH_TIMEOUT(strip.nameLeft(), left, 3000);
        QTest::qWait(300);
        QCOMPARE(strip.nameLeft(), left);
    }

    void newNameStartsAtTheLeft()
    {
        TitleStrip strip;
        strip.setText("새 문서");
        strip.resize(stripWidthFor(strip, 200), 20);
        QTRY_VERIFY_WITH_TIMEOUT(strip.nameLeft() > TitleStrip::Margin + 2, 1000);
        strip.setText("/tmp/a.kvc");
        QCOMPARE(strip.nameLeft(), TitleStrip::Margin);
        QCOMPARE(strip.text(), QString("/tmp/a.kvc"));
        QCOMPARE(strip.nameLabel()->textFormat(), Qt::PlainText);
        QTRY_VERIFY_WITH_TIMEOUT(strip.nameLeft() > TitleStrip::Margin, 500);
    }

    void clockTextIsTwelveHourWithoutSeconds_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("text");
        QTest::newRow("midnight") << QTime(0, 5, 59) << "오전 12:05";
        QTest::newRow("morning") << QTime(9, 0) << "오전 9:00";
        QTest::newRow("before noon") << QTime(11, 59, 30) << "오전 11:59";
        QTest::newRow("noon") << QTime(12, 0) << "오후 12:00";
        QTest::newRow("afternoon") << QTime(15, 7) << "오후 3:07";
        QTest::newRow("last minute") << QTime(23, 59, 59) << "오후 11:59";
    }

    void clockTextIsTwelveHourWithoutSeconds()
    {
        QFETCH(QTime, time);
        QFETCH(QString, text);
        QCOMPARE(ClockLabel::clockText(time), text);
    }

    void clockShowsNow()
    {
        const QString before = ClockLabel::clockText(QTime::currentTime());
        ClockLabel label;
        const QString after = ClockLabel::clockText(QTime::currentTime());
        QVERIFY(label.text() == before || label.text() == after);
    }

    void dateShowsTheTopBarForm()
    {
        DateLabel label;
        label.showDate({2009, 1, 1});
        QCOMPARE(label.text(), QString("2009년 01월 01일"));
        label.showDate({2024, 12, 25});
        QCOMPARE(label.text(), QString("2024년 12월 25일"));
    }
};

QTEST_MAIN(TitleStripTest)
#include "TitleStripTest.moc"
