#pragma once

#include <QWidget>

class QPushButton;

namespace kelvora {

class DocumentController;
class TitleStrip;

// The bar at the top of every editor: "메뉴 ▼", "New", "열기", "저장" and the title strip
// with the document's name, wired to the editor's document controller. "저장" stays
// disabled until the first document is shown.
class EditorToolbar : public QWidget {
    Q_OBJECT

public:
    static constexpr int Height = 34;

    EditorToolbar(DocumentController& controller, QWidget* parent = nullptr);

    TitleStrip* titleStrip() const { return title_; }
    QPushButton* saveButton() const { return saveButton_; }

signals:
    void menuRequested();

private:
    TitleStrip* title_ = nullptr;
    QPushButton* saveButton_ = nullptr;
};

} // namespace kelvora
