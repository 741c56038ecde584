/*
 * Sets up the application, builds the services the launcher window works with and runs the event
 * loop until the window asks to quit.
 */
#include "kelvora/LauncherArt.h"
#include "kelvora/LauncherWindow.h"
#include "ui/ApplicationSetup.h"
#include "ui/DesktopPageOpener.h"
#include "ui/ProcessModuleStarter.h"
#include "ui/QtDialogs.h"

#include <QApplication>
#include <QSystemTrayIcon>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    kelvora::ApplicationSetup::setUp(app);
    kelvora::LauncherWindow::nameApplication();
    QApplication::setWindowIcon(kelvora::LauncherArt::applicationIcon());
    // The window may live hidden in the tray; closing the tray menu must not end the program.
    QApplication::setQuitOnLastWindowClosed(false);

    // Declared before the window, so they are destroyed after it and outlive its use of them.
    kelvora::QtDialogs dialogs;
    kelvora::ProcessModuleStarter modules;
    kelvora::DesktopPageOpener pages;
    const kelvora::LauncherServices services {dialogs, modules, pages, kelvora::ApplicationSetup::siteSettings(),
                                              QSystemTrayIcon::isSystemTrayAvailable()};
    kelvora::LauncherWindow window(services);
    // Queued, so quit() runs from the event loop, after the emitting handler has returned.
    QObject::connect(&window, &kelvora::LauncherWindow::quitRequested, &app, &QApplication::quit, Qt::QueuedConnection);
    window.show();
    return app.exec();
}
