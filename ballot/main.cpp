/*
 * Wires the vote runner together: the dialogs, module starter and date source are created first
 * and handed to the start window as one bundle, then the event loop runs until the window asks to
 * quit.
 */
#include "ballot/VoteRunnerServices.h"
#include "ballot/VoteRunnerTexts.h"
#include "ballot/VoteStartWindow.h"

#include "ui/ApplicationSetup.h"
#include "ui/MediaPlayer.h"
#include "ui/ProcessModuleStarter.h"
#include "ui/QtDialogs.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    kelvora::ApplicationSetup::setUp(app, QString::fromUtf8(kelvora::voteRunnerTexts::Title));

    kelvora::QtDialogs dialogs;
    kelvora::ProcessModuleStarter modules;
    kelvora::SystemDateSource dates;
    kelvora::VoteRunnerServices services {{dialogs, modules, dates, kelvora::MediaPlayer::factory(),
                                           kelvora::ApplicationSetup::startFolder(),
                                           kelvora::ApplicationSetup::programFolder()}};

    // The window keeps a reference to services, so it is declared after them and destroyed before
    // them.
    kelvora::VoteStartWindow window(services);
    // Queued, so quit() runs from the event loop and not inside the handler that emitted the
    // signal.
    QObject::connect(&window, &kelvora::VoteStartWindow::quitRequested, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    window.show();
    kelvora::ApplicationSetup::openStartFile(window);
    return app.exec();
}
