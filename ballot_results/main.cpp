#include "ballot_results/ResultViewerWindow.h"

#include "ui/ApplicationSetup.h"
#include "ui/QtDialogs.h"
#include "ui/StartFile.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    kelvora::setUpApplication(app);
    // The name and not the display name: a display name is appended to every caption.
    QApplication::setApplicationName(QStringLiteral("Kelvora 편집기 - 투표결과"));

    kelvora::QtDialogs dialogs;
    kelvora::SystemDateSource dates;
    kelvora::ResultViewerWindow window(dialogs, dates);
    QObject::connect(&window, &kelvora::ResultViewerWindow::quitRequested, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    window.show();
    // Started with a file (a double click in the file manager): open it as the open button would.
    if (const QString file = kelvora::StartFile::path(QApplication::arguments()); !file.isEmpty())
        QTimer::singleShot(0, &window, [&window, file] { window.openPath(file); });
    return app.exec();
}
