/*
 * Drives a real viewer window with test clicks and direct calls, then compares its labels, bars,
 * dialog messages and written files with exact values. Each test builds its own window, so no
 * state passes from one to the next. Vote data is mostly built in memory, saved to a temporary
 * folder and loaded back through the open button, so the file reader runs as well. Dialogs are
 * scripted: an answer has to be queued before the click or call that asks for it. Controls are
 * found by object name or caption, so renaming one fails at run time, not at compile time.
 */
#include "ballot_results/ResultViewerWindow.h"
#include "ballot_results/PrintPanel.h"
#include "ballot_results/ResultBar.h"
#include "ballot_results/ResultPage.h"

#include "core/FileIo.h"
#include "core/FileMessages.h"
#include "core/VoteResultFile.h"
#include "ui/ScriptedDialogs.h"
#include "ui/TitleStrip.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace kelvora;

namespace {

using Answers = std::vector<std::pair<std::string, int>>;

// Takes both counts from the list sizes and writes into slots that already exist, with no check
// here that the lists fit the tables. As the third entry, an item with three answers sets
// items[2].answerCount to 3 and tallies (2, 0) to (2, 2).
VoteResult result(const std::vector<std::pair<std::string, Answers>>& items)
{
    VoteResult made;
    made.votes.count = static_cast<int>(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto& item = made.votes.items[i];
        item.question = items[i].first;
        item.answerCount = static_cast<int>(items[i].second.size());
        for (std::size_t j = 0; j < items[i].second.size(); ++j) {
            item.answers[j] = items[i].second[j].first;
            made.tallies.at(static_cast<int>(i), static_cast<int>(j)) = items[i].second[j].second;
        }
    }
    return made;
}

// Covers a tie for first place followed by a zero, a full set of ten different tallies, and a tie
// whose loser comes first. Several tests rely on these exact numbers for voters, ranks and page
// counts.
VoteResult threeItems()
{
    return result(
        {{"반장", {{"철수", 5}, {"영희", 3}, {"민수", 5}, {"지수", 0}}},
         {"열 개",
          {{"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}, {"5", 5}, {"6", 6}, {"7", 7}, {"8", 8}, {"9", 9}, {"10", 10}}},
         {"소풍", {{"산", 0}, {"바다", 2}, {"강", 2}}}});
}

// One viewer with scripted dialogs and a folder for its files.
class Viewer {
public:
    // The window has to be shown, because isVisible() is false for every child of a hidden window
    // and ranks() would then return nothing.
    Viewer() : window(dialogs, dates) { window.show(); }

    QString save(const QString& name, const VoteResult& shown)
    {
        const QString path = dir.filePath(name);
        // This date differs from the 2026-12-15 of the date source, so a date label shows whether
        // it came from the file or from the clock.
        if (!VoteResultFile::save(QFile::encodeName(path).toStdString(), shown, {2009, 3, 5}))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    void open(const QString& path)
    {
        // The click below runs the open handler before it returns, so the path must already be
        // waiting in the script.
        dialogs.queuePath(path);
        QTest::mouseClick(window.findChild<QPushButton*>("openFileButton"), Qt::LeftButton);
    }

    // Ends the run when the control is missing, since QVERIFY contains a plain return and cannot
    // be used in a function that returns a value.
    template <typename T = QWidget> T* child(const QString& name) const
    {
        auto* found = window.findChild<T*>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }

    QString labelText(const QString& name) const { return child<QLabel>(name)->text(); }

    // The rank labels of the rows shown, in answer order.
    QStringList ranks() const
    {
        QStringList shown;
        for (int j = 0; j < 10; ++j) {
            // Object names end in a single digit: j = 0 gives Res_rank1, j = 8 gives Res_rank9 and
            // j = 9 wraps to Res_rank0, the tenth row.
            auto* rank = child<QLabel>(QStringLiteral("Res_rank%1").arg((j + 1) % 10));
            if (rank->isVisible())
                shown << rank->text();
        }
        return shown;
    }

    // Compares the whole caption, which keeps the button that opens the print panel apart from the
    // panel's own button, whose caption starts with the same word.
    QPushButton* button(const QString& caption) const
    {
        for (QPushButton* candidate : window.findChildren<QPushButton*>())
            if (candidate->text() == caption)
                return candidate;
        qFatal("no button %s", qPrintable(caption));
    }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    FixedDateSource dates {{2026, 12, 15}};
    // Declared after dialogs and dates because it is constructed from them; members are built in
    // this order and destroyed in reverse, so the window goes first.
    ResultViewerWindow window;
};

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The pages of a PDF and whether each is wider than high.
QList<bool> pdfPagesLandscape(const QByteArray& pdf)
{
    QList<bool> pages;
    // The [^s] skips the /Pages tree node, and the dot must match line breaks because the page's
    // type and its MediaBox can stand on different lines.
    const QRegularExpression page(
        QStringLiteral("/Type\\s*/Page[^s].*?/MediaBox\\s*\\[\\s*([\\d.]+)\\s+([\\d.]+)\\s+([\\d.]+)\\s+([\\d.]+)"),
        QRegularExpression::DotMatchesEverythingOption);
    // Latin-1 maps each byte to one character, so binary streams inside the PDF cannot upset the
    // decoding.
    auto matches = page.globalMatch(QString::fromLatin1(pdf));
    while (matches.hasNext()) {
        const auto match = matches.next();
        // With the lower left corner at 0 0, the last two numbers are width and height: a box of 0
        // 0 842 595 gives true.
        pages << (match.captured(3).toDouble() > match.captured(4).toDouble());
    }
    return pages;
}

} // namespace

class ResultViewerWindowTest : public QObject {
    Q_OBJECT

private slots:
    // With no file loaded there is still one blank page, so the label reads 1 / 1 and neither
    // arrow has anywhere to go. The date comes from the fixed date source and the document name is
    // a fallback text instead of a path.
    void startsWithAnEmptyResult()
    {
        Viewer viewer;
        QCOMPARE(viewer.window.size(), QSize(834, 566));
        QCOMPARE(viewer.window.windowTitle(), QStringLiteral("Kelvora 편집기 - 투표결과"));
        QCOMPARE(viewer.labelText("pageLabel"), QStringLiteral("1 / 1"));
        QCOMPARE(viewer.labelText("questionLabel"), QString());
        QCOMPARE(viewer.labelText("votersLabel"), QStringLiteral("0명"));
        QCOMPARE(viewer.labelText("dateLabel"), QStringLiteral("2026-12-15"));
        QCOMPARE(viewer.ranks(), QStringList());
        QCOMPARE(viewer.window.documentName(), QStringLiteral("Kelvora 투표결과 편집기"));
        QVERIFY(!viewer.button(QStringLiteral("◁"))->isEnabled());
        QVERIFY(!viewer.button(QStringLiteral("▷"))->isEnabled());
    }

    void showsAndPagesASavedResult()
    {
        Viewer viewer;
        const QString path = viewer.save("class.kvr", threeItems());
        viewer.open(path);
        QCOMPARE(viewer.dialogs.shown().first().file.filter, QStringLiteral("Kelvora2 투표 결과 파일(*.kvr)|*.kvr"));
        QCOMPARE(viewer.dialogs.messages(), QStringList());
        QCOMPARE(viewer.window.documentName(), path);
        QCOMPARE(viewer.labelText("dateLabel"), QStringLiteral("2009-03-05"));
        QCOMPARE(viewer.labelText("pageLabel"), QStringLiteral("1 / 3"));
        QCOMPARE(viewer.labelText("questionLabel"), QStringLiteral("반장"));
        // The voters are the sum of the item's tallies: 5 + 3 + 5 + 0 = 13.
        QCOMPARE(viewer.labelText("votersLabel"), QStringLiteral("13명"));
        // A rank is one more than the number of higher tallies. Both fives are 1st, the 3 has two
        // above it and is 3rd, and the 0 is 4th.
        QCOMPARE(viewer.ranks(), (QStringList {"1st", "3rd", "1st", "4th"}));
        QCOMPARE(viewer.labelText("Results_ans1"), QStringLiteral("① 철수"));
        QCOMPARE(viewer.labelText("Res_panel2"), QStringLiteral("3"));
        QCOMPARE(viewer.child<ResultBar>("Res_prog1")->value(), 5);
        // The bar's full length is the number of voters, not the best tally, so 5 votes fill 5 of
        // 13.
        QCOMPARE(viewer.child<ResultBar>("Res_prog1")->maximum(), 13);
        QVERIFY(!viewer.button(QStringLiteral("◁"))->isEnabled());
        QVERIFY(viewer.button(QStringLiteral("▷"))->isEnabled());

        QTest::mouseClick(viewer.button(QStringLiteral("▷")), Qt::LeftButton);
        QCOMPARE(viewer.labelText("pageLabel"), QStringLiteral("2 / 3"));
        QCOMPARE(viewer.ranks().size(), 10);
        // Control 0 is the tenth row. Its answer has 10 votes and leads, while the first answer
        // with 1 vote has nine above it.
        QCOMPARE(viewer.labelText("Res_rank0"), QStringLiteral("1st"));
        QCOMPARE(viewer.labelText("Results_ans0"), QStringLiteral("◎ 10"));
        QCOMPARE(viewer.labelText("Res_rank1"), QStringLiteral("10th"));

        QTest::mouseClick(viewer.button(QStringLiteral("▷")), Qt::LeftButton);
        QCOMPARE(viewer.labelText("pageLabel"), QStringLiteral("3 / 3"));
        QCOMPARE(viewer.ranks(), (QStringList {"3rd", "1st", "1st"}));
        // This item has three answers, so the fourth bar, which the first item used, must be
        // hidden again after paging.
        QVERIFY(!viewer.child<ResultBar>("Res_prog4")->isVisible());
        QVERIFY(!viewer.button(QStringLiteral("▷"))->isEnabled());
        QTest::mouseClick(viewer.button(QStringLiteral("◁")), Qt::LeftButton);
        // currentItem() counts from 0 while the page label counts from 1, so going back from 3 / 3
        // gives 1.
        QCOMPARE(viewer.window.currentItem(), 1);
    }

    // A file the vote runner saved after a class vote (two students and the test fill).
    void showsAResultTheRunnerSaved()
    {
        Viewer viewer;
        viewer.open(QStringLiteral(KELVORA_TEST_DATA "/tests/data/runner_saved.kvr"));
        QCOMPARE(viewer.dialogs.messages(), QStringList());
        QCOMPARE(viewer.labelText("pageLabel"), QStringLiteral("1 / 3"));
        QCOMPARE(viewer.labelText("questionLabel"), QStringLiteral("2학기 반장 선거"));
        // 68 + 78 + 83 + 73 = 302, the four counts checked below.
        QCOMPARE(viewer.labelText("votersLabel"), QStringLiteral("302명"));
        QCOMPARE(viewer.labelText("dateLabel"), QStringLiteral("2026-12-15"));
        const QStringList counts = {"68", "78", "83", "73"};
        for (int j = 0; j < counts.size(); ++j)
            QCOMPARE(viewer.labelText(QStringLiteral("Res_panel%1").arg(j + 1)), counts[j]);
        QCOMPARE(viewer.ranks(), (QStringList {"4th", "2nd", "1st", "3rd"}));
        viewer.window.showNext();
        viewer.window.showNext();
        QCOMPARE(viewer.labelText("questionLabel"), QStringLiteral("학급 티셔츠 색깔은?"));
        QCOMPARE(viewer.labelText("Results_ans5"), QStringLiteral("⑤ 흰색"));
        QCOMPARE(viewer.ranks(), (QStringList {"4th", "2nd", "5th", "1st", "3rd"}));
    }

    void anUnreadableFileIsReportedAndChangesNothing()
    {
        Viewer viewer;
        // A good file is loaded first, so that an unchanged window can be told from one that fell
        // back to its empty start.
        viewer.open(viewer.save("class.kvr", threeItems()));
        viewer.open(viewer.dir.filePath("missing.kvr"));
        QCOMPARE(viewer.dialogs.messages(), QStringList {QString::fromUtf8(messages::OpenError)});
        QCOMPARE(viewer.dialogs.shown().last().caption, QStringLiteral("투표결과 편집기"));
        QCOMPARE(viewer.labelText("pageLabel"), QStringLiteral("1 / 3"));
        QCOMPARE(viewer.window.documentName(), viewer.dir.filePath("class.kvr"));
    }

    void aNewerFileIsReadAfterTheWarning()
    {
        Viewer viewer;
        QByteArray bytes = fileBytes(viewer.save("class.kvr", threeItems()));
        // Only the first three bytes change, so the warning depends on them alone and the rest
        // still reads as a normal result.
        bytes.replace(0, 3, "208");
        const QString newer = viewer.dir.filePath("newer.kvr");
        QVERIFY(saveFileAtomically(newer.toStdString(), bytes.toStdString()));
        viewer.open(newer);
        QCOMPARE(viewer.dialogs.messages(), QStringList {QString::fromUtf8(messages::NewerFile)});
        QCOMPARE(viewer.labelText("votersLabel"), QStringLiteral("13명"));
    }

    void damagedCountsStayInsideTheTables()
    {
        Viewer viewer;
        VoteResult damaged = threeItems();
        // Nine items and fourteen answers are more than the viewer can show. It is expected to
        // stop at five pages and ten rows, and to accept the negative tally without a message.
        damaged.votes.count = 9;
        damaged.votes.items[0].answerCount = 14;
        damaged.tallies.at(0, 1) = -3;
        viewer.open(viewer.save("damaged.kvr", damaged));
        QCOMPARE(viewer.labelText("pageLabel"), QStringLiteral("1 / 5"));
        QCOMPARE(viewer.ranks().size(), 10);
        // Eight steps from item 0 would pass the end, so this checks that showNext() stops at
        // index 4. That slot was never filled and shows no ranks.
        for (int i = 0; i < 8; ++i)
            viewer.window.showNext();
        QCOMPARE(viewer.window.currentItem(), 4);
        QCOMPARE(viewer.ranks(), QStringList());
    }

    void printsOneLandscapePagePerChosenItem()
    {
        Viewer viewer;
        viewer.open(viewer.save("class.kvr", threeItems()));
        QTest::mouseClick(viewer.button(QStringLiteral("인쇄")), Qt::LeftButton);
        PrintPanel* panel = viewer.window.printPanel();
        QVERIFY(panel->isVisible());
        // The panel opens with the item on screen ticked and the second one not ticked.
        QVERIFY(panel->isChecked(0));
        QVERIFY(!panel->isChecked(1));

        // A cancelled printer dialog prints nothing and leaves the panel open.
        viewer.dialogs.queuePrinterAccepted(false);
        QTest::mouseClick(viewer.button(QStringLiteral("인쇄하기")), Qt::LeftButton);
        QVERIFY(panel->isVisible());

        panel->setChecked(2, true);
        const QString pdf = viewer.dir.filePath("two.pdf");
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        // Passing a PDF printer straight to printTo() leaves out the printer dialog. Item 0 is
        // still ticked from the opening and item 2 was added, hence two pages.
        QVERIFY(viewer.window.printTo(printer));
        QCOMPARE(pdfPagesLandscape(fileBytes(pdf)), (QList<bool> {true, true}));
        QVERIFY(!panel->isVisible());
        // Printing item 2 must not leave the window on that item.
        QCOMPARE(viewer.window.currentItem(), 0);
        QVERIFY(viewer.button(QStringLiteral("인쇄"))->isVisible());
        QCOMPARE(viewer.dialogs.messages(), QStringList());
    }

    void aPrinterThatCannotPrintIsReported()
    {
        Viewer viewer;
        viewer.open(viewer.save("class.kvr", threeItems()));
        viewer.window.openPrintPanel();
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        // The folder is not created, so the PDF cannot be opened for writing and printTo() has to
        // return false.
        printer.setOutputFileName(viewer.dir.filePath("no-folder/one.pdf"));
        QVERIFY(!viewer.window.printTo(printer));
        QCOMPARE(viewer.dialogs.messages(), QStringList {QStringLiteral("인쇄하던 도중 오류가 발생하였습니다.")});
        QCOMPARE(viewer.dialogs.shown().last().icon, Dialogs::Icon::Error);
        QCOMPARE(viewer.window.currentItem(), 0);
        QVERIFY(viewer.button(QStringLiteral("인쇄"))->isVisible());
    }

    void printingAnItemBeyondTheCountStopsThere()
    {
        Viewer viewer;
        viewer.open(viewer.save("class.kvr", threeItems()));
        viewer.window.openPrintPanel();
        PrintPanel* panel = viewer.window.printPanel();
        // The shown item is ticked when the panel opens, so it is cleared to leave item 1 as the
        // one printable choice.
        panel->setChecked(0, false);
        panel->setChecked(1, true);
        panel->setChecked(3, true);
        panel->setChecked(4, true);
        const QString pdf = viewer.dir.filePath("one.pdf");
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        QVERIFY(viewer.window.printTo(printer));
        // Panel index 3 is the fourth vote. Indexes 3 and 4 are both past the three items, yet one
        // message naming the first of them is expected, and item 1 still prints.
        QCOMPARE(viewer.dialogs.messages(),
                 QStringList {QStringLiteral("4번째 투표부터는 존재하지 않아 인쇄할 수 없습니다.\n"
                                             "존재하는 투표만 인쇄하겠습니다.")});
        QCOMPARE(pdfPagesLandscape(fileBytes(pdf)).size(), 1);
    }

    void exportsCsvByteForByte()
    {
        Viewer viewer;
        viewer.open(viewer.save("two.kvr",
                                result({{"반장 선거, 2학기", {{"철수", 5}, {"영희", 3}, {"민수", 5}}},
                                        {"소풍 \"장소\"", {{"산", 0}, {"바다", 2}}}})));
        // The path has no extension; the export is expected to add .csv, as the comparison below
        // shows.
        const QString csv = viewer.dir.filePath("two");
        viewer.dialogs.queuePath(csv);
        QTest::mouseClick(viewer.window.findChild<QPushButton*>("csvButton"), Qt::LeftButton);
        QCOMPARE(viewer.dialogs.shown().last().file.filter, QStringLiteral("CSV 파일(*.csv)|*.csv"));
        QCOMPARE(fileBytes(csv + ".csv"), fileBytes(KELVORA_TEST_DATA "/tests/data/two_items.csv"));

        viewer.dialogs.queuePath(viewer.dir.filePath("no/folder/x.csv"));
        QVERIFY(!viewer.window.exportCsv());
        QCOMPARE(viewer.dialogs.messages().last(), QString::fromUtf8(messages::SaveError));
    }

    void savesTheShownChartAsAPicture()
    {
        Viewer viewer;
        viewer.open(viewer.save("class.kvr", threeItems()));
        viewer.window.showNext();
        const QString png = viewer.dir.filePath("chart.png");
        viewer.dialogs.queuePath(png);
        QTest::mouseClick(viewer.window.findChild<QPushButton*>("pictureButton"), Qt::LeftButton);
        QImage picture;
        QVERIFY(picture.load(png, "PNG"));
        // The widget size is in logical pixels and the picture size in device pixels, so the ratio
        // has to be multiplied in.
        QCOMPARE(picture.size(), viewer.window.page()->chartArea()->size() * picture.devicePixelRatio());
        QVERIFY(viewer.button(QStringLiteral("◁"))->isVisible());
        viewer.dialogs.queueCancel();
        QVERIFY(!viewer.window.saveChartPicture());
    }

    void menuHoldsOpenAboutAndEnd()
    {
        Viewer viewer;
        QStringList texts;
        for (QAction* action : viewer.window.findChild<QMenu*>("mainMenu")->actions())
            if (!action->isSeparator())
                texts << action->text();
        QVERIFY(texts.contains(QStringLiteral("열기(&O)")));
        QVERIFY(texts.contains(QStringLiteral("Kelvora 편집기 - 투표결과 정보...")));
        QCOMPARE(texts.last(), QStringLiteral("종료(&X)"));
        QSignalSpy quit(&viewer.window, &ResultViewerWindow::quitRequested);
        // The spy has to exist before the trigger to catch the signal. The last action must be the
        // end entry itself, so a separator added after it would break this test.
        viewer.window.findChild<QMenu*>("mainMenu")->actions().last()->trigger();
        QCOMPARE(quit.count(), 1);
        viewer.window.showAbout();
        QVERIFY(viewer.window.findChild<QWidget*>("aboutPanel")->isVisible());
    }
};

// The Q_OBJECT class is defined in this source file, so its moc code is included below, after the
// class is complete.
QTEST_MAIN(ResultViewerWindowTest)
#include "ResultViewerWindowTest.moc"
