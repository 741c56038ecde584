/*
 * Starts the client: sets up the Qt application, builds the window on its dialogs and page opener,
 * and runs the event loop.
 */
#include "netballot_client/ClientTexts.h"
#include "netballot_client/ClientWindow.h"
#include "ui/ApplicationSetup.h"
#include "ui/DesktopPageOpener.h"
#include "ui/QtDialogs.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    kelvora::ApplicationSetup::setUp(app, QString::fromUtf8(kelvora::clientTexts::Title));

    // Declared before the window that uses them, so they are destroyed after it.
    kelvora::QtDialogs dialogs;
    kelvora::DesktopPageOpener pages;
    const auto site = kelvora::ApplicationSetup::siteSettings();
    kelvora::ClientWindow window(dialogs, pages,
                                 QUrl(QString::fromStdString(site.pageUrl(kelvora::clientTexts::UpdatePath))));
    window.show();
    return app.exec();
}
