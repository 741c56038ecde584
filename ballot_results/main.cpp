/*
 * Starts Qt, shows the viewer window and runs the event loop.
 */
#include "ballot_results/ResultViewerWindow.h"

#include "ui/ApplicationSetup.h"
#include "ui/QtDialogs.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    kelvora::ApplicationSetup::setUp(app, QStringLiteral("Kelvora 편집기 - 투표결과"));

    // Declared before the window so that dialogs, to which the window keeps a reference, is
    // destroyed after it.
    kelvora::QtDialogs dialogs;
    kelvora::SystemDateSource dates;
    kelvora::ResultViewerWindow window(dialogs, dates);
    QObject::connect(&window, &kelvora::ResultViewerWindow::quitRequested, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    window.show();
    kelvora::ApplicationSetup::openStartFile(window);
    return app.exec();
}
