#include "core/SiteSettings.h"
#include "netballot_host/HostStartWindow.h"
#include "netballot_host/HostTexts.h"
#include "ui/ApplicationSetup.h"
#include "ui/DesktopPageOpener.h"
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
    QApplication::setApplicationName(QString::fromUtf8(kelvora::hostTexts::Title));

    kelvora::QtDialogs dialogs;
    kelvora::SystemDateSource dates;
    kelvora::ProcessModuleStarter starter;
    kelvora::DesktopPageOpener pages;
    const QString programFolder = QCoreApplication::applicationDirPath();
    const auto site = kelvora::SiteSettings::load(QFile::encodeName(programFolder).toStdString());

    kelvora::HostFolders folders;
    folders.start = QDir::currentPath();
    folders.program = programFolder;
    folders.helpPage = QUrl(QString::fromStdString(site.pageUrl(kelvora::hostTexts::HelpPath)));
    kelvora::HostStartWindow window({dialogs, dates, starter, pages, kelvora::MediaPlayer::factory()}, folders);
    QObject::connect(&window, &kelvora::HostStartWindow::quitRequested, &app, &QApplication::quit);
    window.show();
    // Started with a file (a double click in the file manager): open it as the open button would.
    if (const QString file = kelvora::StartFile::path(QApplication::arguments()); !file.isEmpty())
        QTimer::singleShot(0, &window, [&window, file] { window.openPath(file); });
    return app.exec();
}
