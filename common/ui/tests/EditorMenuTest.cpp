/*
 * Checks the editor menu's entries, their order and their effect, and the toolbar button that
 * opens the menu. Most tests go through a Fixture that wires a real DocumentController to a
 * document without content and to scripted dialogs. Entries are found by their visible text and
 * triggered directly, and the result is read from the controller or the window.
 */
#include "ui/EditorMenu.h"
#include "ui/DocumentController.h"
#include "ui/EditorToolbar.h"
#include "ui/ScriptedDialogs.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWidget>

using namespace kelvora;

namespace {

// Reports success for every save and touches no file, so the outcome of a test depends on the menu
// and the controller alone.
class EmptyDocument : public EditableDocument {
public:
    void startNew() override { }
    SectionReadResult load(const std::string&) override { return {}; }
    SaveResult save(const std::string&) override { return SaveResult::ok(); }
};

struct Fixture {
    // startNew() is left to the tests, because one of them needs the state before the first
    // document.
    Fixture()
        : controller(dialogs, &window, document, {"편집", "파일(*.kvx)|*.kvx", "kvx"})
        , menu(controller,
               {QStringLiteral("편집기 - 시험용"), QStringLiteral("시험용"), QStringLiteral("시험 모듈 v 1")}, &window)
    {
    }

    // Separators become "-", so a single list comparison covers both the order and the grouping.
    QStringList entries() const
    {
        QStringList texts;
        for (QAction* action : menu.actions())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return texts;
    }

    // The text must match in full, including the & that marks the shortcut letter; otherwise the
    // result is null.
    QAction* entry(const QString& text) const
    {
        for (QAction* action : menu.actions())
            if (action->text() == text)
                return action;
        return nullptr;
    }

    ScriptedDialogs dialogs;
    QWidget window;
    EmptyDocument document;
    DocumentController controller;
    EditorMenu menu;
};

} // namespace

class EditorMenuTest : public QObject {
    Q_OBJECT

private slots:
    void commonEntriesInTheirOrder()
    {
        Fixture f;
        QCOMPARE(f.menu.objectName(), QStringLiteral("mainMenu"));
        QCOMPARE(f.entries(),
                 QStringList({"새로 만들기(&N)", "열기(&O)", "저장(&S)", "다른 이름으로 저장...", "-",
                              "편집기 - 시험용 정보...", "-", "종료(&X)"}));
    }

    void editorMenusStandBetweenSaveAndAbout()
    {
        Fixture f;
        f.menu.addEditorMenu(QStringLiteral("첫째(&A)"));
        f.menu.addEditorMenu(QStringLiteral("둘째(&B)"));
        // The two added menus form one group and bring one separator more than the plain menu has:
        // three instead of two.
        QCOMPARE(f.entries(),
                 QStringList({"새로 만들기(&N)", "열기(&O)", "저장(&S)", "다른 이름으로 저장...", "-", "첫째(&A)",
                              "둘째(&B)", "-", "편집기 - 시험용 정보...", "-", "종료(&X)"}));
    }

    void saveEntriesWaitForTheFirstDocument()
    {
        Fixture f;
        // No document has been started in this Fixture, so both save entries must still be
        // disabled.
        QVERIFY(!f.entry(QStringLiteral("저장(&S)"))->isEnabled());
        QVERIFY(!f.entry(QStringLiteral("다른 이름으로 저장..."))->isEnabled());
        f.controller.startNew();
        QVERIFY(f.entry(QStringLiteral("저장(&S)"))->isEnabled());
        QVERIFY(f.entry(QStringLiteral("다른 이름으로 저장..."))->isEnabled());
    }

    void entriesReachTheDocumentAboutAndWindow()
    {
        Fixture f;
        f.controller.startNew();
        // A child of a hidden window never counts as visible, so the window has to be shown for
        // the label check below, and for the exit entry to have something to close.
        f.window.show();
        // Only the path matters here; EmptyDocument writes nothing, so no file appears in the
        // temporary folder.
        f.dialogs.queuePath(QDir::temp().filePath(QStringLiteral("editor-menu.kvx")));
        f.entry(QStringLiteral("다른 이름으로 저장..."))->trigger();
        QCOMPARE(f.controller.filePath(), QDir::temp().filePath(QStringLiteral("editor-menu.kvx")));

        f.entry(QStringLiteral("편집기 - 시험용 정보..."))->trigger();
        bool versionShown = false;
        for (QLabel* label : f.window.findChildren<QLabel*>())
            versionShown |= label->isVisible() && label->text() == QStringLiteral("시험 모듈 v 1");
        QVERIFY(versionShown);

        f.entry(QStringLiteral("종료(&X)"))->trigger();
        QVERIFY(!f.window.isVisible());
    }

    void theToolbarsMenuButtonOpensItsMenu()
    {
        ScriptedDialogs dialogs;
        QWidget window;
        EmptyDocument document;
        DocumentController controller(dialogs, &window, document, {"편집", "파일(*.kvx)|*.kvx", "kvx"});
        // The window is the parent and deletes the toolbar.
        auto* toolbar = new EditorToolbar(controller, {QStringLiteral("편집기"), QStringLiteral("시험용"), {}},
                                          &window);
        window.show();
        QVERIFY(!toolbar->menu()->isVisible());
        QCOMPARE(window.findChild<QMenu*>(QStringLiteral("mainMenu")), toolbar->menu());
        window.findChild<QPushButton*>(QStringLiteral("menuButton"))->click();
        // The menu need not be open yet when click() returns, so the check keeps processing events
        // for up to five seconds.
        QTRY_VERIFY_WITH_TIMEOUT(toolbar->menu()->isVisible(), 5000);
        // Closed again so that no popup is left open when the window is destroyed.
        toolbar->menu()->hide();
    }
};

QTEST_MAIN(EditorMenuTest)
#include "EditorMenuTest.moc"
