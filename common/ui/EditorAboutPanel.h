#pragma once

#include <QFrame>

namespace kelvora {

// The editors' about panel, shown over the main window: the program name, the kind of
// editor, the version line, that the program belongs to the package, and "닫기".
class EditorAboutPanel : public QFrame {
    Q_OBJECT

public:
    static constexpr int Width = 340;
    static constexpr int Height = 200;

    // kind: "투표용"; versionLine: "Kelvora 2 투표하기 편집 모듈 v 2.07".
    EditorAboutPanel(const QString& kind, const QString& versionLine, QWidget* parent);

    // Shows the panel in the middle of its window, above everything else.
    void showCentred();
};

} // namespace kelvora
