/*
 * Starts the application, wires the services into the start window and runs the event loop until
 * the window asks to quit.
 */
#include "groupdraw/GroupDrawTexts.h"
#include "groupdraw/GroupStartWindow.h"

#include "core/DateSource.h"
#include "ui/ApplicationSetup.h"
#include "ui/MediaPlayer.h"
#include "ui/ProcessModuleStarter.h"
#include "ui/QtDialogs.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    kelvora::ApplicationSetup::setUp(app, QString::fromUtf8(kelvora::groupDrawTexts::Title));

    // Declared before the window so that they outlive it; the window keeps a reference to
    // services, not a copy.
    kelvora::QtDialogs dialogs;
    kelvora::SystemDateSource dates;
    kelvora::ProcessModuleStarter modules;
    const kelvora::GroupRunnerServices services {{dialogs, modules, dates, kelvora::MediaPlayer::factory(),
                                                  kelvora::ApplicationSetup::startFolder(),
                                                  kelvora::ApplicationSetup::programFolder()},
                                                 {}};
    kelvora::GroupStartWindow window(services);
    // Every way out of the runner ends the process at once, without a question.
    QObject::connect(&window, &kelvora::GroupStartWindow::quitRequested, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    window.show();
    // A quit requested while this runs would still work: the queued connection delivers it once
    // exec runs, whereas a direct quit before exec has no effect.
    kelvora::ApplicationSetup::openStartFile(window);
    return app.exec();
}
