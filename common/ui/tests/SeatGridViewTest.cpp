/*
 * Drives SeatGridView with synthetic mouse events and rendered images, and checks that cell
 * indexes, signals, colours and captions agree with what is on screen. The mouse tests aim with
 * cellRect() and read the index back from the signal, which holds drawing and hit testing to one
 * geometry. The paint tests grab the widget and compare single pixels. The caption tests ask the
 * view which text and font it would use and measure these against the cell.
 */
#include "ui/SeatGridView.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

using namespace kelvora;

// QtTest runs each private slot as a test of its own. A slot whose name ends in _data is no test:
// it supplies the rows for the slot it is named after, which then runs once per row.
class SeatGridViewTest : public QObject {
    Q_OBJECT

private:
    // A view at zoom 0 whose every cell is white with its index as caption.
    static void fill(SeatGridView& view)
    {
        // Large enough for 18 columns at zoom 0: 18 columns of 50 from x 32 end at 932, and 16
        // rows of 40 from y 81 end at 721. Points taken from cellRect() therefore lie inside the
        // widget.
        view.resize(1000, 800);
        for (int i = 0; i < SeatGrid::CellCount; ++i)
            view.setCell(i, {Qt::white, Qt::black, QString::number(i), false, true});
    }

private slots:
    void clicksNameTheCellDrawnUnderTheMouseInBothViews()
    {
        for (const bool teachersView : {false, true}) {
            SeatGridView view;
            fill(view);
            view.setLayout(SeatGridGeometry(0, 18, teachersView));
            view.show();
            QSignalSpy clicks(&view, &SeatGridView::cellClicked);
            QTest::mouseClick(&view, Qt::LeftButton, {}, view.cellRect(19).center());
            QCOMPARE(clicks.count(), 1);
            // The point (887, 686) is 5 pixels inside row 15, column 17, counted from 0. Row by
            // row that is 15 * 18 + 17 = 287. The numbers are written out instead of taken from
            // cellRect(), so an error shared by cellRect() and cellAt() would still show.
            QCOMPARE(clicks.at(0).at(0).toInt(), 19);
            // In the teacher's view cell 0 is drawn at the bottom right.
            QCOMPARE(view.cellAt(QPoint(32 + 17 * 50 + 5, 81 + 15 * 40 + 5)), teachersView ? 0 : 287);
        }
    }

    void hiddenCellsAndGapsTakeNoClick()
    {
        SeatGridView view;
        fill(view);
        view.setCellVisible(5, false);
        view.show();
        QSignalSpy clicks(&view, &SeatGridView::cellClicked);
        // A hidden cell keeps its rectangle, so the test can still aim at its middle; it is
        // cellAt() that leaves the cell out and answers -1.
        QTest::mouseClick(&view, Qt::LeftButton, {}, view.cellRect(5).center());
        // This point is in the margin, left of x 32 and above y 81 where the grid starts.
        QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(clicks.count(), 0);
        QCOMPARE(view.cellAt(view.cellRect(5).center()), -1);
    }

    void draggingMovesButNeverClicks()
    {
        SeatGridView view;
        fill(view);
        view.show();
        QSignalSpy clicks(&view, &SeatGridView::cellClicked);
        QSignalSpy drags(&view, &SeatGridView::dragged);
        const QPoint start = view.cellRect(0).center();
        QTest::mousePress(&view, Qt::LeftButton, {}, start);
        // A move is caused by no button, so the first button argument is NoButton; the button held
        // down goes into the second, the button state.
        QMouseEvent move(QEvent::MouseMove, start + QPoint(30, 12), view.mapToGlobal(start + QPoint(30, 12)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &move);
        // The release is back at the starting point. A view that compared only press and release
        // would see no distance and report a click, so the movement in between has to count.
        QTest::mouseRelease(&view, Qt::LeftButton, {}, start);
        QCOMPARE(drags.count(), 1);
        QCOMPARE(drags.at(0).at(0).toPoint(), QPoint(30, 12));
        QCOMPARE(clicks.count(), 0);
    }

    void doubleClickNamesTheCell()
    {
        SeatGridView view;
        fill(view);
        // Another column count, zoom and direction than in fill(), so index 100 has to be found
        // through the current layout.
        view.setLayout(SeatGridGeometry(2, 11, true));
        view.show();
        QSignalSpy doubles(&view, &SeatGridView::cellDoubleClicked);
        QTest::mouseDClick(&view, Qt::LeftButton, {}, view.cellRect(100).center());
        QCOMPARE(doubles.count(), 1);
        QCOMPARE(doubles.at(0).at(0).toInt(), 100);
    }

    void paintsColoursAndMarksFromData()
    {
        SeatGridView view;
        fill(view);
        view.setPanelColour(Qt::blue);
        // The caption is empty so that no glyph covers the centre pixel, which has to show the
        // bare fill.
        view.setCell(3, {Qt::red, Qt::white, QString(), false, true});
        const QRect red = view.cellRect(3);
        // Widget positions are used as image pixels below, which holds while the device pixel
        // ratio is 1.
        QImage image = view.grab().toImage();
        QCOMPARE(image.pixelColor(red.center()), QColor(Qt::red));
        QCOMPARE(image.pixelColor(2, 2), QColor(Qt::blue));

        view.setMarked(3, true);
        // The mark hides the fill but does not replace it: after clearMarks() the red is back
        // without a new setCell().
        QCOMPARE(view.grab().toImage().pixelColor(red.center()), QColor(Qt::black));
        view.clearMarks();
        QCOMPARE(view.grab().toImage().pixelColor(red.center()), QColor(Qt::red));
        view.setCellVisible(3, false);
        QCOMPARE(view.grab().toImage().pixelColor(red.center()), QColor(Qt::blue));
    }

    // Every caption fits its cell at every zoom: drawn smaller where it would not, and cut
    // with "…" only when even the smallest size is too wide; a caption that fits stays as it is.
    void captionsFitTheirCellsAtEveryZoom()
    {
        SeatGridView view;
        for (int zoom = SeatGridGeometry::MinZoom; zoom <= SeatGridGeometry::MaxZoom; ++zoom) {
            for (const bool numberAndName : {false, true}) {
                view.setLayout(SeatGridGeometry(zoom, SeatGrid::Columns, false));
                view.setSeatFont(view.font().family(), SeatGridGeometry::seatFontSize(zoom, numberAndName));
                const QStringList captions {QStringLiteral("김민준"), QStringLiteral("10101.남궁민준"),
                                            QStringLiteral("Maximilian-Alexander Lee"), QStringLiteral("288")};
                for (int i = 0; i < captions.size(); ++i) {
                    SeatGridView::Cell cell;
                    cell.text = captions[i];
                    // Bold text usually runs wider, so the longer captions are measured in bold
                    // and the plain number is not.
                    cell.bold = i < 3;
                    view.setCell(i, cell);
                    const QRect rect = view.cellRect(i);
                    const QString shown = view.shownCaption(i);
                    const QFont font = view.shownCaptionFont(i);
                    const QFontMetrics metrics(font);
                    const QString where = QStringLiteral("zoom %1, \"%2\"").arg(zoom).arg(captions[i]);
                    QVERIFY2(metrics.horizontalAdvance(shown) <= rect.width() - 2, qPrintable(where));
                    // The size asked of the font: a set pixel size, or the seat font's own points;
                    // never below the smallest size unless the seat font itself is smaller.
                    const int asked = font.pixelSize();
                    // QFontInfo gives the pixels a font really gets, while QFont::pixelSize() is
                    // -1 for a font set in points. A seat font already below SmallestCaptionPixels
                    // sets the bound itself, because shrinking must not enlarge a caption.
                    const int floor =
                        std::min(SeatGridView::SmallestCaptionPixels, QFontInfo(view.seatFont()).pixelSize());
                    // Cutting text makes it narrower but no lower, so at the smallest size the
                    // height may exceed the cell; at a larger size it may not.
                    QVERIFY2(metrics.height() <= rect.height() || asked == floor, qPrintable(where));
                    // Here -1 means that the font still has its size in points and was not shrunk.
                    QVERIFY2(asked == -1 || asked >= floor, qPrintable(where));
                    // A cut caption must have gone through the shrinking first, hence the check
                    // for the smallest size.
                    if (shown != captions[i]) {
                        QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(where));
                        QCOMPARE(asked, floor);
                    }
                }
            }
        }
        // Where it fits, the seat font itself draws it.
        view.setLayout(SeatGridGeometry(8, SeatGrid::Columns, false));
        view.setSeatFont(view.font().family(), SeatGridGeometry::seatFontSize(8, false));
        QCOMPARE(view.shownCaption(0), QStringLiteral("김민준"));
        QCOMPARE(view.shownCaptionFont(0).pointSize(), SeatGridGeometry::seatFontSize(8, false));
    }

    void captionsGetAnOutlineWhereTheyReadPoorly_data()
    {
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<QColor>("outline");
        const QColor caption(213, 213, 213);
        // By the WCAG formula this grey on this blue has a contrast of about 2.6:1, below the
        // limit of 4.5:1, so an outline is due.
        QTest::newRow("default caption on boys' blue") << caption << QColor(0, 128, 255) << QColor(Qt::black);
        QTest::newRow("default caption on girls' red") << caption << QColor(252, 54, 60) << QColor(Qt::black);
        QTest::newRow("default caption on fixed brown") << caption << QColor(174, 87, 0) << QColor(Qt::black);
        // An invalid QColor stands for no outline; black on white has 21:1.
        QTest::newRow("black on white reads") << QColor(Qt::black) << QColor(Qt::white) << QColor();
        QTest::newRow("white on black reads") << QColor(Qt::white) << QColor(Qt::black) << QColor();
        QTest::newRow("dark on dark blue") << QColor(20, 20, 60) << QColor(0, 0, 128) << QColor(Qt::white);
    }

    // The teacher's caption colour stays; where it reads poorly on its fill (below 4.5:1) it
    // is drawn with a thin outline in black or white, whichever stands out.
    void captionsGetAnOutlineWhereTheyReadPoorly()
    {
        QFETCH(QColor, text);
        QFETCH(QColor, fill);
        QFETCH(QColor, outline);
        QCOMPARE(SeatGridView::outlineFor(text, fill), outline);

        SeatGridView view;
        view.resize(1000, 800);
        view.setLayout(SeatGridGeometry(4, 18, false));
        view.setSeatFont(QStringLiteral("돋움"), 16);
        view.setCell(0, {fill, text, QStringLiteral("가나다"), false, true});
        const QImage image = view.grab().toImage();
        // The caption's own colour is drawn; so is its outline, inside the cell's border.
        const QRect inside = view.cellRect(0).adjusted(2, 2, -2, -2);
        bool captionDrawn = false;
        bool outlineDrawn = false;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // One exact match is enough. Antialiased edges are blends of two colours and do
                // not match, so the strokes need at least one fully covered pixel.
                captionDrawn = captionDrawn || pixel == text;
                outlineDrawn = outlineDrawn || (outline.isValid() && pixel == outline);
            }
        QVERIFY(captionDrawn);
        QCOMPARE(outlineDrawn, outline.isValid());
    }
};

QTEST_MAIN(SeatGridViewTest)
#include "SeatGridViewTest.moc"
