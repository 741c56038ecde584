#pragma once

#include "ui/EditorMenu.h"

#include <QWidget>

class QPushButton;

namespace kelvora {

class DocumentController;
class TitleStrip;

// The bar at the top of every editor: "메뉴 ▼" with the editor's menu, "New", "열기",
// "저장" and the title strip with the document's name, wired to the editor's document
// controller. "저장" stays disabled until the first document is shown.
class EditorToolbar : public QWidget {
    Q_OBJECT

public:
    static constexpr int Height = 34;

    // window: the editor window, which the toolbar and its menu belong to.
    EditorToolbar(DocumentController& controller, const EditorMenu::About& about, QWidget* window);

    EditorMenu* menu() const { return menu_; }
    TitleStrip* titleStrip() const { return title_; }
    QPushButton* saveButton() const { return saveButton_; }

private:
    EditorMenu* menu_ = nullptr;
    TitleStrip* title_ = nullptr;
    QPushButton* saveButton_ = nullptr;
};

} // namespace kelvora
