/*
 * Starts the seat change program: sets up the application, bundles the services the start window
 * works with, shows the window, opens a start file and enters the event loop. The services are
 * declared before the window, so they are destroyed after it.
 */
#include "seatswap/StartWindow.h"

#include "ui/ApplicationSetup.h"
#include "ui/GuiTools.h"
#include "ui/MediaPlayer.h"
#include "ui/ProcessModuleStarter.h"
#include "ui/QtDialogs.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    kelvora::ApplicationSetup::setUp(app, QStringLiteral("Kelvora 자리바꾸기"));

    kelvora::QtDialogs dialogs;
    kelvora::SystemDateSource dates;
    kelvora::ProcessModuleStarter starter;
    // The seat change programs keep their settings and built-in media in the program folder.
    const kelvora::RunnerServices services {dialogs,
                                            starter,
                                            dates,
                                            kelvora::MediaPlayer::factory(),
                                            kelvora::ApplicationSetup::startFolder(),
                                            kelvora::ApplicationSetup::programFolder()};
    kelvora::StartWindow window(services);
    // Queued, so a quit requested before exec() waits for the event loop, where a direct call
    // would have no effect.
    QObject::connect(&window, &kelvora::StartWindow::quitRequested, &app, &QApplication::quit, Qt::QueuedConnection);
    window.show();
    kelvora::ApplicationSetup::openStartFile(window);
    kelvora::gui::centreOnScreen(window);
    return app.exec();
}
