/*
 * Starts the seat editor: sets the application up, shows the window and hands it over for the
 * start file before the event loop runs. Dialogs, dates and opener are declared before the window
 * and so outlive it.
 */
#include "seatswap_edit/SeatEditorTexts.h"
#include "seatswap_edit/SeatEditorWindow.h"

#include "core/DateSource.h"
#include "ui/ApplicationSetup.h"
#include "ui/DesktopPageOpener.h"
#include "ui/QtDialogs.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    kelvora::ApplicationSetup::setUp(app, QString::fromUtf8(kelvora::seatEditorTexts::Title));

    kelvora::QtDialogs dialogs;
    kelvora::SystemDateSource dates;
    kelvora::DesktopPageOpener opener;
    // The settings shared with the runner and the built-in media lie beside the program.
    kelvora::SeatEditorWindow window(dialogs, dates, opener, kelvora::ApplicationSetup::programFolder());
    window.show();
    kelvora::ApplicationSetup::openStartFile(window);
    return app.exec();
}
