/*
 * Drives dialogs from a script instead of a user: a test queues answers, calls the dialog
 * functions as a program would, and compares what they return. Answers of different kinds wait in
 * one queue and are taken in order, while the dialogs shown are recorded for later inspection. Two
 * counts tell how the script and the calls matched: pending() for answers not yet used,
 * unanswered() for dialogs that found the queue empty. The last test covers the conversion of file
 * filters, which needs no queue.
 */
#include "ui/ScriptedDialogs.h"

#include <QPrinter>
#include <QTest>

using namespace kelvora;

class ScriptedDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void answersComeInQueuedOrder();
    void okBoxesAnswerThemselves();
    void unansweredDialogsAreCancelled_data();
    void unansweredDialogsAreCancelled();
    void anAnswerOfAnotherKindCancels();
    void recordsEverythingShown();
    void saveAddsTheDefaultExtension_data();
    void saveAddsTheDefaultExtension();
    void colourFontAndPrinter();
    void choicesTakeTheirIndex();
    void clearForgetsEverything();
    void filtersInQtForm_data();
    void filtersInQtForm();
};

void ScriptedDialogsTest::answersComeInQueuedOrder()
{
    ScriptedDialogs dialogs;
    dialogs.queueAnswer(Dialogs::Answer::Yes);
    dialogs.queuePath(QStringLiteral("/tmp/a.kvl"));
    dialogs.queueAnswer(Dialogs::Answer::Cancel);
    // Buttons and paths share the queue, so both kinds are counted together.
    QCOMPARE(dialogs.pending(), 3);

    QCOMPARE(dialogs.message(nullptr, QStringLiteral("캡션"), QStringLiteral("계속?"), Dialogs::Icon::Question,
                             Dialogs::Buttons::YesNo),
             Dialogs::Answer::Yes);
    QCOMPARE(dialogs.openFile(nullptr, {}), QStringLiteral("/tmp/a.kvl"));
    QCOMPARE(
        dialogs.message(nullptr, {}, QStringLiteral("저장?"), Dialogs::Icon::Question, Dialogs::Buttons::YesNoCancel),
        Dialogs::Answer::Cancel);
    QCOMPARE(dialogs.pending(), 0);
    // Three entries met three dialogs. The final Cancel was a queued answer, so it does not count
    // as unanswered.
    QCOMPARE(dialogs.unanswered(), 0);
}

void ScriptedDialogsTest::okBoxesAnswerThemselves()
{
    ScriptedDialogs dialogs;
    dialogs.queueAnswer(Dialogs::Answer::No);
    // The buttons are left out here, which means a plain OK box. It returns Ok without touching
    // the queued No.
    QCOMPARE(dialogs.message(nullptr, {}, QStringLiteral("완료"), Dialogs::Icon::Information), Dialogs::Answer::Ok);
    // The queued answer is still there for the question that follows.
    QCOMPARE(dialogs.pending(), 1);
    QCOMPARE(dialogs.message(nullptr, {}, QStringLiteral("?"), Dialogs::Icon::Question, Dialogs::Buttons::YesNo),
             Dialogs::Answer::No);
}

void ScriptedDialogsTest::unansweredDialogsAreCancelled_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("expected");
    // A Yes/No box has no Cancel button, so cancelling it gives No; the other two sets give
    // Cancel.
    QTest::newRow("Yes/No") << int(Dialogs::Buttons::YesNo) << int(Dialogs::Answer::No);
    QTest::newRow("Yes/No/Cancel") << int(Dialogs::Buttons::YesNoCancel) << int(Dialogs::Answer::Cancel);
    QTest::newRow("OK/Cancel") << int(Dialogs::Buttons::OkCancel) << int(Dialogs::Answer::Cancel);
}

void ScriptedDialogsTest::unansweredDialogsAreCancelled()
{
    // QFETCH needs the exact type of the column, so the enums travel as int and are cast back at
    // the call.
    QFETCH(int, buttons);
    QFETCH(int, expected);
    ScriptedDialogs dialogs;
    QCOMPARE(dialogs.message(nullptr, {}, {}, Dialogs::Icon::Question, Dialogs::Buttons(buttons)),
             Dialogs::Answer(expected));
    // A cancelled file dialog gives an empty path, while a cancelled colour dialog gives no value
    // at all, not the red passed in.
    QCOMPARE(dialogs.openFile(nullptr, {}), QString());
    QCOMPARE(dialogs.saveFile(nullptr, {QStringLiteral("a|*.a"), QStringLiteral("a"), {}, true}), QString());
    QCOMPARE(dialogs.color(nullptr, Qt::red), std::nullopt);
    // One message, one open, one save and one colour dialog each found the queue empty.
    QCOMPARE(dialogs.unanswered(), 4);
}

void ScriptedDialogsTest::anAnswerOfAnotherKindCancels()
{
    ScriptedDialogs dialogs;
    dialogs.queueAnswer(Dialogs::Answer::Yes);
    dialogs.queueCancel();
    dialogs.queuePath(QStringLiteral("/tmp/b"));
    // A button where a path was expected is used up and cancels the dialog.
    QCOMPARE(dialogs.openFile(nullptr, {}), QString());
    // The queued cancel is taken here, leaving the path for the next call. Had the mismatched Yes
    // stayed in the queue, this box would have returned Yes.
    QCOMPARE(dialogs.message(nullptr, {}, {}, Dialogs::Icon::Question, Dialogs::Buttons::YesNo), Dialogs::Answer::No);
    QCOMPARE(dialogs.openFile(nullptr, {}), QStringLiteral("/tmp/b"));
    // A mismatched answer still used up an entry, so the first dialog does not count as
    // unanswered.
    QCOMPARE(dialogs.unanswered(), 0);
}

void ScriptedDialogsTest::recordsEverythingShown()
{
    ScriptedDialogs dialogs;
    dialogs.message(nullptr, QStringLiteral("자리 편집하기"), QStringLiteral("첫째"), Dialogs::Icon::Warning);
    // The request is kept in a variable so that its fields can be compared with the recorded ones
    // below.
    const Dialogs::FileRequest request {QStringLiteral("Kelvora2 학생 목록 파일(*.kvl)|*.kvl"), QStringLiteral("kvl"),
                                        QStringLiteral("/tmp/x.kvl"), false};
    dialogs.openFile(nullptr, request);
    dialogs.message(nullptr, QStringLiteral("투표 편집하기"), QStringLiteral("둘째"), Dialogs::Icon::Error,
                    Dialogs::Buttons::OkCancel);

    // Only message boxes add their text here; the file dialog between them appears in shown()
    // alone, as its second entry.
    QCOMPARE(dialogs.messages(), (QStringList {QStringLiteral("첫째"), QStringLiteral("둘째")}));
    const auto& shown = dialogs.shown();
    QCOMPARE(shown.size(), 3);
    QCOMPARE(shown[0].kind, ScriptedDialogs::Kind::Message);
    QCOMPARE(shown[0].caption, QStringLiteral("자리 편집하기"));
    QCOMPARE(shown[0].icon, Dialogs::Icon::Warning);
    // The first call passed no buttons, so the record holds the default.
    QCOMPARE(shown[0].buttons, Dialogs::Buttons::Ok);
    QCOMPARE(shown[1].kind, ScriptedDialogs::Kind::OpenFile);
    QCOMPARE(shown[1].file.filter, request.filter);
    QCOMPARE(shown[1].file.defaultExtension, request.defaultExtension);
    QCOMPARE(shown[1].file.initialPath, request.initialPath);
    QCOMPARE(shown[1].file.promptOverwrite, false);
    // This box had no queued answer, yet it is recorded like the others.
    QCOMPARE(shown[2].caption, QStringLiteral("투표 편집하기"));
    QCOMPARE(shown[2].icon, Dialogs::Icon::Error);
    QCOMPARE(shown[2].buttons, Dialogs::Buttons::OkCancel);
}

void ScriptedDialogsTest::saveAddsTheDefaultExtension_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no extension") << "/tmp/반"
                                  << "kvl"
                                  << "/tmp/반.kvl";
    QTest::newRow("own extension kept") << "/tmp/반.txt"
                                        << "kvl"
                                        << "/tmp/반.txt";
    // Only a dot in the file name counts as an extension: the one in "a.b" does not stop ".kvc"
    // from being added.
    QTest::newRow("dot in a folder name") << "/tmp/a.b/반"
                                          << "kvc"
                                          << "/tmp/a.b/반.kvc";
    QTest::newRow("no default") << "/tmp/반"
                                << ""
                                << "/tmp/반";
}

void ScriptedDialogsTest::saveAddsTheDefaultExtension()
{
    QFETCH(QString, chosen);
    QFETCH(QString, extension);
    QFETCH(QString, expected);
    ScriptedDialogs dialogs;
    dialogs.queuePath(chosen);
    QCOMPARE(dialogs.saveFile(nullptr, {QStringLiteral("a|*.a"), extension, {}, true}), expected);
    QCOMPARE(dialogs.shown().constFirst().kind, ScriptedDialogs::Kind::SaveFile);
    // The record keeps the extension as it was requested, even in the row where the chosen path
    // keeps its own.
    QCOMPARE(dialogs.shown().constFirst().file.defaultExtension, extension);
}

void ScriptedDialogsTest::colourFontAndPrinter()
{
    ScriptedDialogs dialogs;
    // The entries are queued in the order of the calls below, since each dialog takes whatever
    // comes next.
    dialogs.queueColor(QColor(1, 2, 3));
    dialogs.queueFont(QFont(QStringLiteral("돋움"), 14));
    dialogs.queuePrinterAccepted(true);
    dialogs.queuePrinterAccepted(false);

    QCOMPARE(dialogs.color(nullptr, Qt::white), QColor(1, 2, 3));
    // The result is dereferenced unchecked, so this relies on the queued font being next in line.
    QCOMPARE(dialogs.font(nullptr, QFont())->pointSize(), 14);
    QPrinter printer;
    QVERIFY(dialogs.printerSetup(nullptr, printer));
    QVERIFY(!dialogs.printerSetup(nullptr, printer));
    QCOMPARE(dialogs.shown()[0].kind, ScriptedDialogs::Kind::Color);
    QCOMPARE(dialogs.shown()[1].kind, ScriptedDialogs::Kind::Font);
    QCOMPARE(dialogs.shown()[2].kind, ScriptedDialogs::Kind::Printer);
    // None of these dialogs is a message box, so the list of messages stays empty although three
    // dialogs were recorded.
    QCOMPARE(dialogs.messages(), QStringList());
}

void ScriptedDialogsTest::choicesTakeTheirIndex()
{
    ScriptedDialogs dialogs;
    const QStringList items {QStringLiteral("1반"), QStringLiteral("2반")};
    dialogs.queueChoice(1);
    // Indices start at zero, so 1 picks the second of the two items and 2 is one past the end.
    dialogs.queueChoice(2);
    dialogs.queueCancel();
    dialogs.queueAnswer(Dialogs::Answer::Yes);

    QCOMPARE(dialogs.choice(nullptr, QStringLiteral("자리 편집하기"), QStringLiteral("고르십시오."), items),
             std::optional<int>(1));
    // An index the list does not have, a cancel, an answer of another kind: no choice.
    QCOMPARE(dialogs.choice(nullptr, {}, {}, items), std::optional<int>());
    QCOMPARE(dialogs.choice(nullptr, {}, {}, items), std::optional<int>());
    QCOMPARE(dialogs.choice(nullptr, {}, {}, items), std::optional<int>());
    QCOMPARE(dialogs.choice(nullptr, {}, {}, items), std::optional<int>());
    // Four entries served the first four calls, the invalid index and the wrong kind included;
    // only the fifth found the queue empty.
    QCOMPARE(dialogs.unanswered(), 1);
    QCOMPARE(dialogs.shown().size(), 5);
    QCOMPARE(dialogs.shown()[0].kind, ScriptedDialogs::Kind::Choice);
    QCOMPARE(dialogs.shown()[0].caption, QStringLiteral("자리 편집하기"));
    QCOMPARE(dialogs.shown()[0].text, QStringLiteral("고르십시오."));
    QCOMPARE(dialogs.shown()[0].items, items);
    // A choice's prompt is kept in its record but is not listed among the messages.
    QCOMPARE(dialogs.messages(), QStringList());
}

void ScriptedDialogsTest::clearForgetsEverything()
{
    ScriptedDialogs dialogs;
    dialogs.queuePath(QStringLiteral("/tmp/a"));
    dialogs.openFile(nullptr, {});
    // The only path is gone by now, so this call goes unanswered. With the Yes queued next, all
    // three counts are above zero before clear().
    dialogs.openFile(nullptr, {});
    dialogs.queueAnswer(Dialogs::Answer::Yes);
    dialogs.clear();
    QCOMPARE(dialogs.shown().size(), 0);
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(dialogs.unanswered(), 0);
}

void ScriptedDialogsTest::filtersInQtForm_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("expected");
    // The input pairs a description with its patterns, split by "|". The patterns are appended in
    // parentheses after the description, which is kept whole, so "(*.kvl)" appears twice.
    QTest::newRow("one") << "Kelvora2 학생 목록 파일(*.kvl)|*.kvl"
                         << "Kelvora2 학생 목록 파일(*.kvl) (*.kvl)";
    // Within a pair the semicolons between patterns become spaces, and pairs are joined by ";;".
    // The commas in the description stay as they are.
    QTest::newRow("two with lists") << "음악 파일(*.mp3, *.wav, *.wma)|*.mp3;*.wav;*.wma|모든 파일(*.*)|*.*"
                                    << "음악 파일(*.mp3, *.wav, *.wma) (*.mp3 *.wav *.wma);;모든 파일(*.*) (*.*)";
    QTest::newRow("empty") << ""
                           << "";
}

void ScriptedDialogsTest::filtersInQtForm()
{
    QFETCH(QString, filter);
    QFETCH(QString, expected);
    QCOMPARE(Dialogs::qtFilter(filter), expected);
}

QTEST_MAIN(ScriptedDialogsTest)
#include "ScriptedDialogsTest.moc"
