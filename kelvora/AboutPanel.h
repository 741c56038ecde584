#pragma once

#include "kelvora/LauncherPanel.h"

namespace kelvora {

// "Kelvora 2 정보": product, versions and release history, and the maker's logo with the
// button to the product's home page.
class AboutPanel : public LauncherPanel {
    Q_OBJECT
public:
    AboutPanel(const QString& versionText, QWidget* parent);

    static QString aboutText(const QString& versionText);

signals:
    void homePageRequested();
};

} // namespace kelvora
