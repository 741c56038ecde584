#include "dutydraw/DutyDrawTexts.h"
#include "dutydraw/DutyStartWindow.h"

#include "core/DateSource.h"
#include "ui/ApplicationSetup.h"
#include "ui/MediaPlayer.h"
#include "ui/ProcessModuleStarter.h"
#include "ui/QtDialogs.h"
#include "ui/StartFile.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    kelvora::setUpApplication(app);
    // The name and not the display name: a display name is appended to every caption.
    QApplication::setApplicationName(QString::fromUtf8(kelvora::dutyDrawTexts::Title));

    kelvora::QtDialogs dialogs;
    kelvora::SystemDateSource dates;
    kelvora::ProcessModuleStarter modules;
    const kelvora::DutyRunnerContext context {dialogs,
                                              dates,
                                              modules,
                                              kelvora::MediaPlayer::factory(),
                                              QDir::currentPath(),
                                              QCoreApplication::applicationDirPath(),
                                              {}};
    kelvora::DutyStartWindow window(context);
    // Every way out of the runner ends the process at once, without a question.
    QObject::connect(&window, &kelvora::DutyStartWindow::quitRequested, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    window.show();
    // Started with a file (a double click in the file manager): open it as the open button would.
    if (const QString file = kelvora::StartFile::path(QApplication::arguments()); !file.isEmpty())
        QTimer::singleShot(0, &window, [&window, file] { window.openPath(file); });
    return app.exec();
}
