/*
 * Checks what DocumentController does with the document, the path and the modified flag when a
 * dialog is answered or cancelled, or when loading or saving fails. Each test builds a Fixture,
 * whose CountingDocument records the calls and fails on request, while ScriptedDialogs hands out
 * replies. The replies must be queued before the call under test, in the order in which the
 * controller will ask for them.
 */
#include "ui/DocumentController.h"
#include "core/FileMessages.h"
#include "ui/ScriptedDialogs.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

using namespace kelvora;

namespace {

// A document that only counts what the controller asked of it.
class CountingDocument : public EditableDocument {
public:
    void startNew() override { ++starts; }
    // The path is recorded even when the load is set to fail, so a test can tell a failed load
    // from one that was never tried.
    SectionReadResult load(const std::string& path) override
    {
        loadedPath = path;
        return loadOpens ? SectionReadResult {} : SectionReadResult::openFailed();
    }
    SaveResult save(const std::string& path) override
    {
        savedPaths.push_back(path);
        // closeQuestionAnswers() expects this very text in the last message, which shows that the
        // document's own reason reaches the user.
        return saveSucceeds ? SaveResult::ok() : SaveResult::failed("줄이 너무 깁니다.");
    }

    int starts = 0;
    std::string loadedPath;
    std::vector<std::string> savedPaths;
    bool loadOpens = true;
    bool saveSucceeds = true;
};

// Members are built in the order of declaration, so the controller, which is given the other
// three, stands last and is destroyed first. The startNew() here already counts as one start of
// the document.
struct Fixture {
    Fixture() : controller(dialogs, &window, document, {"편집", "파일(*.kvx)|*.kvx", "kvx"}) { controller.startNew(); }

    ScriptedDialogs dialogs;
    QWidget window;
    CountingDocument document;
    DocumentController controller;
};

} // namespace

class DocumentControllerTest : public QObject {
    Q_OBJECT

private slots:
    void closeQuestionAnswers_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("pathChosen");
        QTest::addColumn<bool>("saveSucceeds");
        QTest::addColumn<bool>("mayClose");
        QTest::addColumn<bool>("stillModified");
        const int yes = int(Dialogs::Answer::Yes);
        QTest::newRow("yes, saved") << yes << true << true << true << false;
        QTest::newRow("yes, save dialog cancelled") << yes << false << true << false << true;
        QTest::newRow("yes, save failed") << yes << true << false << false << true;
        // Declining to save allows the close but leaves the flag set; in the first row it is the
        // successful save that clears it.
        QTest::newRow("no") << int(Dialogs::Answer::No) << false << true << true << true;
        QTest::newRow("cancel") << int(Dialogs::Answer::Cancel) << false << true << false << true;
    }

    void closeQuestionAnswers()
    {
        QFETCH(int, answer);
        QFETCH(bool, pathChosen);
        QFETCH(bool, saveSucceeds);
        QFETCH(bool, mayClose);
        QFETCH(bool, stillModified);
        Fixture f;
        f.document.saveSucceeds = saveSucceeds;
        f.controller.setModified();
        f.dialogs.queueAnswer(Dialogs::Answer(answer));
        // Only a Yes leads to a save dialog, as the new document has no path yet; for No and
        // Cancel no path is queued.
        if (answer == int(Dialogs::Answer::Yes)) {
            if (pathChosen)
                f.dialogs.queuePath(QStringLiteral("/tmp/a.kvx"));
            else
                f.dialogs.queueCancel();
        }

        QCOMPARE(f.controller.queryClose(), mayClose);
        QCOMPARE(f.controller.isModified(), stillModified);
        // The question is the first dialog shown; a save dialog or an error message comes after
        // it.
        QCOMPARE(f.dialogs.shown().first().text, QStringLiteral("현재 열려 있는 파일을 저장하시겠습니까?"));
        QCOMPARE(f.dialogs.shown().first().buttons, Dialogs::Buttons::YesNoCancel);
        if (!saveSucceeds)
            QCOMPARE(f.dialogs.messages().last(), QStringLiteral("줄이 너무 깁니다."));
    }

    void newDocumentAfterAFailedSaveKeepsTheDocument()
    {
        Fixture f;
        f.document.saveSucceeds = false;
        f.controller.setModified();
        f.dialogs.queueAnswer(Dialogs::Answer::Yes);
        f.dialogs.queuePath(QStringLiteral("/tmp/a.kvx"));
        f.controller.newDocument();
        // The one start is the Fixture's own; a second would mean the document was replaced
        // although its save failed.
        QCOMPARE(f.document.starts, 1);
        QVERIFY(f.controller.isModified());
    }

    void failedOpenKeepsThePathAndTheFlag()
    {
        Fixture f;
        f.dialogs.queuePath(QStringLiteral("/tmp/saved.kvx"));
        // A successful save gives the controller a path, and setting the flag afterwards gives it
        // a modified state, so the failed open has both to preserve.
        QVERIFY(f.controller.saveAs());
        f.controller.setModified();
        QSignalSpy replaced(&f.controller, &DocumentController::documentReplaced);

        f.document.loadOpens = false;
        // The modified document raises the save question first; No leads on to the open dialog,
        // which takes the queued path.
        f.dialogs.queueAnswer(Dialogs::Answer::No);
        f.dialogs.queuePath(QStringLiteral("/tmp/broken.kvx"));
        f.controller.openDocument();

        QCOMPARE(f.document.loadedPath, std::string("/tmp/broken.kvx"));
        QCOMPARE(f.controller.filePath(), QStringLiteral("/tmp/saved.kvx"));
        QVERIFY(f.controller.isModified());
        QCOMPARE(replaced.count(), 0);
        QCOMPARE(f.dialogs.messages().last(), QString::fromUtf8(messages::OpenError));
        QCOMPARE(f.dialogs.shown().last().icon, Dialogs::Icon::Error);
    }

    void openAndSaveNameTheDocument()
    {
        Fixture f;
        // Attached after the Fixture has called startNew(), so it records only the names that
        // follow.
        QSignalSpy names(&f.controller, &DocumentController::documentNameChanged);
        QCOMPARE(f.controller.documentName(), QStringLiteral("새 문서"));
        f.dialogs.queuePath(QStringLiteral("/tmp/class.kvx"));
        f.controller.openDocument();
        QCOMPARE(f.controller.filePath(), QStringLiteral("/tmp/class.kvx"));
        QCOMPARE(names.takeLast().first().toString(), QStringLiteral("/tmp/class.kvx"));
        // The unmodified document raises no question, so the first dialog is already the open
        // dialog.
        QCOMPARE(f.dialogs.shown().first().file.filter, QStringLiteral("파일(*.kvx)|*.kvx"));

        // "저장" writes to the opened file without asking; "다른 이름으로" always asks.
        QVERIFY(f.controller.save());
        f.dialogs.queuePath(QStringLiteral("/tmp/copy.kvx"));
        QVERIFY(f.controller.saveAs());
        QCOMPARE(f.document.savedPaths, (std::vector<std::string> {"/tmp/class.kvx", "/tmp/copy.kvx"}));
        QCOMPARE(f.controller.filePath(), QStringLiteral("/tmp/copy.kvx"));
    }
};

QTEST_MAIN(DocumentControllerTest)
#include "DocumentControllerTest.moc"
