/*
 * Fills the editor's menu and connects its document entries to the DocumentController's slots, so
 * the close question and the error messages stay there. Build the menu before the first document
 * is started or opened: documentReplaced is what enables the save entries.
 */
#include "ui/EditorMenu.h"

#include "ui/DocumentController.h"
#include "ui/EditorAboutPanel.h"

namespace kelvora {

EditorMenu::EditorMenu(DocumentController& controller, const About& about, QWidget* window)
    : QMenu(window)
    , window_(window)
{
    setObjectName(QStringLiteral("mainMenu"));
    addAction(QStringLiteral("새로 만들기(&N)"), &controller, &DocumentController::newDocument);
    addAction(QStringLiteral("열기(&O)"), &controller, &DocumentController::openDocument);
    QAction* save = addAction(QStringLiteral("저장(&S)"), &controller, &DocumentController::save);
    QAction* saveAs = addAction(QStringLiteral("다른 이름으로 저장..."), &controller, &DocumentController::saveAs);
    addSeparator();
    aboutAction_ = addAction(about.title + QStringLiteral(" 정보..."), this, &EditorMenu::showAbout);
    addSeparator();
    addAction(QStringLiteral("종료(&X)"), window, &QWidget::close);

    save->setEnabled(false);
    saveAs->setEnabled(false);
    connect(&controller, &DocumentController::documentReplaced, this, [save, saveAs] {
        save->setEnabled(true);
        saveAs->setEnabled(true);
    });

    // A child of the window and not of the menu, so it stays visible once the menu has closed.
    about_ = new EditorAboutPanel(about.kind, about.versionLine, window);
}

// Each submenu goes directly before the one separator that the first call creates, which keeps
// them in call order.
QMenu* EditorMenu::addEditorMenu(const QString& title)
{
    // The editor's entries get a separator of their own before the about entry.
    if (!editorEntriesEnd_)
        editorEntriesEnd_ = insertSeparator(aboutAction_);
    auto* menu = new QMenu(title, this);
    insertMenu(editorEntriesEnd_, menu);
    return menu;
}

void EditorMenu::showAtMenuButton()
{
    // popup() takes screen coordinates: with the window's content at (100, 100), the menu opens at
    // (140, 150).
    popup(window_->mapToGlobal(Position));
}

void EditorMenu::showAbout()
{
    about_->showCentred();
}

} // namespace kelvora
