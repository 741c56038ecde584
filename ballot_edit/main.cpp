#include "ballot_edit/VoteEditorTexts.h"
#include "ballot_edit/VoteEditorWindow.h"
#include "core/DateSource.h"
#include "ui/ApplicationSetup.h"
#include "ui/QtDialogs.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    kelvora::ApplicationSetup::setUp(app, QString::fromUtf8(kelvora::voteEditorTexts::Title));

    kelvora::QtDialogs dialogs;
    const kelvora::SystemDateSource dates;
    // The built-in music of the preview is found under the folder the program starts in.
    kelvora::VoteEditorWindow window(dialogs, dates, kelvora::ApplicationSetup::startFolder());
    window.show();
    kelvora::ApplicationSetup::openStartFile(window);
    return app.exec();
}
