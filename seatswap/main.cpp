#include "seatswap/StartWindow.h"

#include "ui/ApplicationSetup.h"
#include "ui/GuiTools.h"
#include "ui/MediaPlayer.h"
#include "ui/ProcessModuleStarter.h"
#include "ui/QtDialogs.h"
#include "ui/StartFile.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    kelvora::setUpApplication(app);
    // The name and not the display name: a display name is appended to every caption.
    QApplication::setApplicationName(QStringLiteral("Kelvora 자리바꾸기"));

    kelvora::QtDialogs dialogs;
    kelvora::SystemDateSource dates;
    kelvora::ProcessModuleStarter starter;
    // The seat change programs keep their settings and built-in media in the program folder.
    kelvora::StartWindow window(dialogs, dates, starter, kelvora::MediaPlayer::factory(),
                                QCoreApplication::applicationDirPath());
    QObject::connect(&window, &kelvora::StartWindow::quitRequested, &app, &QApplication::quit, Qt::QueuedConnection);
    window.show();
    // Started with a file (a double click in the file manager): open it as the open button would.
    if (const QString file = kelvora::StartFile::path(QApplication::arguments()); !file.isEmpty())
        QTimer::singleShot(0, &window, [&window, file] { window.openPath(file); });
    kelvora::gui::centreOnScreen(window);
    return app.exec();
}
