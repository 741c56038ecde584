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

// Timers count whole milliseconds.
constexpr qint64 RoundingMs = 2;

// Every place the name takes, with the time it got there, as the label reports its moves.
class NamePlaces : public QObject {
public:
    struct Place {
        qint64 ms;
        int x;
    };

    // Shows the strip: a hidden widget's moves are reported only when it shows.
    NamePlaces(TitleStrip& strip, const QElapsedTimer& clock) : clock_(clock), last_(strip.nameLeft())
    {
        strip.nameLabel()->installEventFilter(this);
        strip.show();
    }

    Place at(int move) const { return places_.at(move); }
    // The first move after move `after` that reaches `x`; -1 while none has.
    int arrival(int x, int after = -1) const
    {
        for (int move = after + 1; move < places_.size(); ++move)
            if (places_.at(move).x == x)
                return move;
        return -1;
    }
    // The first move away from `x` after the name stood there at move `stood`; -1 while
    // none has (or it never stood there).
    int leftAfter(int x, int stood) const
    {
        if (stood < 0)
            return -1;
        for (int move = stood + 1; move < places_.size(); ++move)
            if (places_.at(move).x != x)
                return move;
        return -1;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const int x = static_cast<QWidget*>(watched)->x();
        if (event->type() == QEvent::Move && x != last_) {
            places_.append({clock_.elapsed(), x});
            last_ = x;
        }
        return false;
    }

private:
    const QElapsedTimer& clock_;
    int last_;
    QList<Place> places_;
};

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
        const NamePlaces places(strip, clock);

        // One pixel a step: the first 100 ms after start, ten steps of 30 ms to the right,
        // a rest of two seconds, ten steps back, a rest again.
        QTRY_VERIFY_WITH_TIMEOUT(
            places.leftAfter(TitleStrip::Margin, places.arrival(TitleStrip::Margin, places.arrival(right))) >= 0,
            20000);
        const int atRight = places.arrival(right);
        const int backAtLeft = places.arrival(TitleStrip::Margin, atRight);
        QCOMPARE(atRight, 9);
        QCOMPARE(backAtLeft, 19);
        for (int move = 0; move <= backAtLeft; ++move)
            QCOMPARE(places.at(move).x, move <= atRight ? TitleStrip::Margin + 1 + move : right - (move - atRight));
        QVERIFY(places.at(0).ms >= TitleStrip::FirstStepMs);
        QVERIFY(places.at(atRight).ms >= TitleStrip::FirstStepMs + 9 * TitleStrip::StepMs);
        QVERIFY(places.at(atRight + 1).ms - places.at(atRight).ms >= TitleStrip::RestMs - RoundingMs);
        const int leftAgain = places.leftAfter(TitleStrip::Margin, backAtLeft);
        QVERIFY(places.at(leftAgain).ms - places.at(backAtLeft).ms >= TitleStrip::RestMs - RoundingMs);
    }

    void longNameShowsBothEnds()
    {
        QElapsedTimer clock;
        clock.start();
        TitleStrip strip;
        strip.setText("/home/선생님/문서/2024학년도/3학년 2반/자리바꾸기/1학기.kvc");
        const int overhang = 20;
        strip.resize(strip.nameLabel()->width() - overhang, 20);
        const int left = strip.width() - strip.nameLabel()->width() - TitleStrip::Margin;
        QCOMPARE(left, -overhang - TitleStrip::Margin);
        const NamePlaces places(strip, clock);

        // Its beginning shows first and rests there; then it slides until its end is 5
        // pixels inside the strip, and rests there before it slides back.
        QTRY_VERIFY_WITH_TIMEOUT(places.leftAfter(left, places.arrival(left)) >= 0, 20000);
        const int atLeft = places.arrival(left);
        QCOMPARE(places.at(0).x, TitleStrip::Margin - 1);
        QVERIFY(places.at(0).ms >= TitleStrip::FirstStepMs + TitleStrip::RestMs - RoundingMs);
        const int leftAgain = places.leftAfter(left, atLeft);
        QCOMPARE(places.at(leftAgain).x, left + 1);
        QVERIFY(places.at(leftAgain).ms - places.at(atLeft).ms >= TitleStrip::RestMs - RoundingMs);
    }

    void newNameStartsAtTheLeft()
    {
        TitleStrip strip;
        strip.setText("새 문서");
        strip.resize(stripWidthFor(strip, 200), 20);
        QTRY_VERIFY_WITH_TIMEOUT(strip.nameLeft() > TitleStrip::Margin + 2, 5000);
        strip.setText("/tmp/a.kvc");
        QCOMPARE(strip.nameLeft(), TitleStrip::Margin);
        QCOMPARE(strip.text(), QString("/tmp/a.kvc"));
        QCOMPARE(strip.nameLabel()->textFormat(), Qt::PlainText);
        QTRY_VERIFY_WITH_TIMEOUT(strip.nameLeft() > TitleStrip::Margin, 5000);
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
