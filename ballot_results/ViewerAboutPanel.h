#pragma once

#include <QFrame>

namespace kelvora {

// The viewer's about panel: the version line, that the program belongs to the package,
// where to read more, and "닫기".
class ViewerAboutPanel : public QFrame {
    Q_OBJECT

public:
    explicit ViewerAboutPanel(QWidget* parent = nullptr);

    // Shows the panel in the middle of its window, above everything else.
    void showCentred();
};

} // namespace kelvora
