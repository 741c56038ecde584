/*
 * Starts the desktop program: it sets up Qt, gathers the services, hands them to the start window
 * and runs the event loop until the application quits. The service objects live on the stack of
 * main() and are declared before the window, so they are destroyed after it.
 */
#include "netballot_host/HostStartWindow.h"
#include "netballot_host/HostTexts.h"
#include "ui/ApplicationSetup.h"
#include "ui/DesktopPageOpener.h"
#include "ui/MediaPlayer.h"
#include "ui/ProcessModuleStarter.h"
#include "ui/QtDialogs.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // Qt needs the application object before the first widget is made.
    QApplication app(argc, argv);
    kelvora::ApplicationSetup::setUp(app, QString::fromUtf8(kelvora::hostTexts::Title));

    kelvora::QtDialogs dialogs;
    kelvora::SystemDateSource dates;
    kelvora::ProcessModuleStarter starter;
    kelvora::DesktopPageOpener pages;
    const auto site = kelvora::ApplicationSetup::siteSettings();

    const kelvora::HostServices services {{dialogs, starter, dates, kelvora::MediaPlayer::factory(),
                                           kelvora::ApplicationSetup::startFolder(),
                                           kelvora::ApplicationSetup::programFolder()},
                                          pages,
                                          QUrl(QString::fromStdString(site.pageUrl(kelvora::hostTexts::HelpPath)))};
    kelvora::HostStartWindow window(services);
    QObject::connect(&window, &kelvora::HostStartWindow::quitRequested, &app, &QApplication::quit);
    window.show();
    // Comes after show(), so the window is already shown when a file is opened into it.
    kelvora::ApplicationSetup::openStartFile(window);
    return app.exec();
}
