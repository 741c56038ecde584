#include "seatswap_edit/SeatEditorTexts.h"
#include "seatswap_edit/SeatEditorWindow.h"

#include "core/DateSource.h"
#include "ui/ApplicationSetup.h"
#include "ui/DesktopPageOpener.h"
#include "ui/QtDialogs.h"
#include "ui/StartFile.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    kelvora::setUpApplication(app);
    // The name and not the display name: a display name is appended to the caption of
    // every window, the message boxes included.
    QApplication::setApplicationName(QString::fromUtf8(kelvora::seatEditorTexts::Title));

    kelvora::QtDialogs dialogs;
    kelvora::SystemDateSource dates;
    kelvora::DesktopPageOpener opener;
    // The settings shared with the runner and the built-in media lie beside the program.
    kelvora::SeatEditorWindow window(dialogs, dates, opener, QApplication::applicationDirPath());
    window.show();
    // Started with a file (a double click in the file manager): open it as the open button would.
    if (const QString file = kelvora::StartFile::path(QApplication::arguments()); !file.isEmpty())
        QTimer::singleShot(0, &window, [&window, file] { window.openPath(file); });
    return app.exec();
}
