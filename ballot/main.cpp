#include "ballot/VoteRunnerServices.h"
#include "ballot/VoteRunnerTexts.h"
#include "ballot/VoteStartWindow.h"

#include "ui/ApplicationSetup.h"
#include "ui/MediaPlayer.h"
#include "ui/ProcessModuleStarter.h"
#include "ui/QtDialogs.h"
#include "ui/StartFile.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    kelvora::setUpApplication(app);
    // The name and not the display name: a display name is appended to every caption.
    QApplication::setApplicationName(QString::fromUtf8(kelvora::voteRunnerTexts::Title));

    kelvora::QtDialogs dialogs;
    kelvora::ProcessModuleStarter modules;
    kelvora::SystemDateSource dates;
    const auto seed = [] { return static_cast<std::uint32_t>(QDateTime::currentSecsSinceEpoch()); };
    kelvora::VoteRunnerServices services {dialogs,
                                          modules,
                                          dates,
                                          kelvora::MediaPlayer::factory(),
                                          QDir::currentPath(),
                                          QCoreApplication::applicationDirPath(),
                                          {},
                                          {},
                                          seed};

    kelvora::VoteStartWindow window(services);
    QObject::connect(&window, &kelvora::VoteStartWindow::quitRequested, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    window.show();
    // Started with a file (a double click in the file manager): open it as the open button would.
    if (const QString file = kelvora::StartFile::path(QApplication::arguments()); !file.isEmpty())
        QTimer::singleShot(0, &window, [&window, file] { window.openPath(file); });
    return app.exec();
}
