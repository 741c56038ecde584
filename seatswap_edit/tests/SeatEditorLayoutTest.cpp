/*
 * Checks that the seat editor's main window and its layout window fit the available screen, with
 * no control out of reach and no text cut short. Each test builds its own Editor, which opens the
 * sample class through the same button a user clicks, with the file path answered by scripted
 * dialogs. The layout tests then open the second window, choose a mode and compare rectangles in
 * screen coordinates.
 */
#include "seatswap_edit/SeatEditorWindow.h"
#include "seatswap_edit/SeatLayoutWindow.h"

#include "core/DateSource.h"
#include "ui/PageOpener.h"
#include "ui/ScriptedDialogs.h"
#include "ui/tests/support/ScreenFit.h"

#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace kelvora;
using kelvora::test::availableScreen;
using kelvora::test::controlsOutside;
using kelvora::test::elidedTexts;

namespace {

class NoPages : public PageOpener {
public:
    void open(const QUrl&) override { }
};

// The seat change editor with the sample class open, on the screen CTest gives.
class Editor {
public:
    Editor() : dates(CivilDate {2026, 3, 2}), window(dialogs, dates, opener, dir.path())
    {
        window.show();
        // The path is queued before the click, because the click asks for it at once.
        dialogs.queuePath(QStringLiteral(KELVORA_SAMPLES "/seats.kvc"));
        button(&window, QStringLiteral("열기"))->click();
    }

    static QPushButton* button(QWidget* parent, const QString& caption)
    {
        for (QPushButton* candidate : parent->findChildren<QPushButton*>())
            if (candidate->text() == caption)
                return candidate;
        // qFatal ends the program, so no return value is needed here and callers can use the
        // result without a null check.
        qFatal("no button %s", qPrintable(caption));
    }

    // "자리 편집하기": the layout window maximised over the available screen.
    SeatLayoutWindow& openLayout()
    {
        button(&window, QStringLiteral("자리 편집하기"))->click();
        SeatLayoutWindow& layout = window.layoutWindow();
        // The offscreen platform has no window manager to maximise the window.
        layout.setGeometry(availableScreen());
        if (!QTest::qWaitForWindowExposed(&layout))
            qFatal("layout window not shown");
        return layout;
    }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    FixedDateSource dates;
    NoPages opener;
    // Declared last: it is built after the folder, dialogs, dates and opener passed to it, and
    // destroyed before them.
    SeatEditorWindow window;
};

QString lines(const QStringList& faults)
{
    return faults.join(QLatin1Char('\n'));
}

} // namespace

class SeatEditorLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void mainWindowFitsTheScreen()
    {
        Editor editor;
        QVERIFY(QTest::qWaitForWindowExposed(&editor.window));
        // An empty list shows that the sample opened without a message.
        QCOMPARE(editor.dialogs.messages(), QStringList());
        const QStringList outside = controlsOutside(editor.window);
        QVERIFY2(outside.isEmpty(), qPrintable(lines(outside)));
        const QStringList cut = elidedTexts(editor.window);
        QVERIFY2(cut.isEmpty(), qPrintable(lines(cut)));
    }

    void layoutWindowKeepsEveryControlInReach_data()
    {
        QTest::addColumn<QString>("mode");
        // The row name is the mode's caption; the value is the object name by which the test finds
        // the radio button.
        QTest::newRow("활성화 / 비활성화") << QStringLiteral("modeActive");
        QTest::newRow("남 / 여 구분") << QStringLiteral("modeGender");
        QTest::newRow("학생 지정") << QStringLiteral("modePlace");
        QTest::newRow("학생 이동 모드") << QStringLiteral("modeMove");
        QTest::newRow("고정석 지정 / 해제") << QStringLiteral("modeFixed");
    }

    // Whatever the mode, every control of the side panel can be reached (the groups
    // scroll) and "자리 편집 종료" is always in sight.
    void layoutWindowKeepsEveryControlInReach()
    {
        QFETCH(QString, mode);
        Editor editor;
        SeatLayoutWindow& layout = editor.openLayout();
        layout.findChild<QRadioButton*>(mode)->click();
        QCOMPARE(editor.dialogs.messages(), QStringList());

        auto* close = layout.findChild<QPushButton*>(QStringLiteral("closeLayout"));
        // Mapped to global coordinates, so that it can be compared with both the screen and the
        // window's geometry.
        const QRect closeOnScreen(close->mapToGlobal(QPoint(0, 0)), close->size());
        QVERIFY(close->isVisible());
        QVERIFY(availableScreen().contains(closeOnScreen));
        QVERIFY(layout.geometry().contains(closeOnScreen));

        const QStringList outside = controlsOutside(layout);
        QVERIFY2(outside.isEmpty(), qPrintable(lines(outside)));
        const QStringList cut = elidedTexts(layout);
        QVERIFY2(cut.isEmpty(), qPrintable(lines(cut)));
    }

    // In "학생 지정" the list shows at least eight students at once, none of them cut.
    void studentListShowsEightRows()
    {
        Editor editor;
        SeatLayoutWindow& layout = editor.openLayout();
        layout.findChild<QRadioButton*>(QStringLiteral("modePlace"))->click();
        auto* copy = layout.findChild<QTableWidget*>(QStringLiteral("studentCopy"));
        QVERIFY(copy->isVisible());
        // Without eight rows in the list, the count of whole rows below could not reach eight
        // however large the table is.
        QVERIFY(copy->rowCount() >= 8);
        // The picker is scrolled into sight when its mode is chosen.
        auto* scroll = layout.findChild<QScrollArea*>(QStringLiteral("sideScroll"));
        // The viewport is the part of the scroll area that shows content, so containing the table
        // means that nothing of it is scrolled away.
        const QRect viewport(scroll->viewport()->mapToGlobal(QPoint(0, 0)), scroll->viewport()->size());
        const QRect table(copy->mapToGlobal(QPoint(0, 0)), copy->size());
        QVERIFY(viewport.contains(table));
        int whole = 0;
        for (int row = 0; row < copy->rowCount(); ++row) {
            // Both this rectangle and the viewport's are in viewport coordinates. A row that is
            // only partly visible is not contained and does not count.
            const QRect cell = copy->visualRect(copy->model()->index(row, 0));
            if (copy->viewport()->rect().contains(cell))
                ++whole;
        }
        QVERIFY2(whole >= 8, qPrintable(QString::number(whole)));
    }
};

QTEST_MAIN(SeatEditorLayoutTest)
#include "SeatEditorLayoutTest.moc"
