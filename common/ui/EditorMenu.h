#pragma once

#include <QMenu>
#include <QPoint>

namespace kelvora {

class DocumentController;
class EditorAboutPanel;

// What every editor's "메뉴 ▼" holds: new, open, save, save as, the editor's own entries,
// its about panel and exit. The save entries wait for the first document, as the
// toolbar's "저장" does.
class EditorMenu : public QMenu {
    Q_OBJECT

public:
    // Where the menu opens, from the window's top left corner.
    static constexpr QPoint Position {40, 50};

    struct About {
        // The editor's title: the entry reads "<title> 정보...".
        QString title;
        // The about panel's kind ("투표용") and version line.
        QString kind;
        QString versionLine;
    };

    // window: the editor window, which the about panel stands over and "종료" closes.
    EditorMenu(DocumentController& controller, const About& about, QWidget* window);

    // A submenu of this editor's own, after the save entries and before the about entry,
    // in the order of the calls.
    QMenu* addEditorMenu(const QString& title);

public slots:
    void showAtMenuButton();
    void showAbout();

private:
    QWidget* window_;
    EditorAboutPanel* about_ = nullptr;
    QAction* aboutAction_ = nullptr;
    QAction* editorEntriesEnd_ = nullptr;
};

} // namespace kelvora
