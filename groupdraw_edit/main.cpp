#include "groupdraw_edit/GroupEditorTexts.h"
#include "groupdraw_edit/GroupEditorWindow.h"

#include "core/DateSource.h"
#include "ui/ApplicationSetup.h"
#include "ui/QtDialogs.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    kelvora::ApplicationSetup::setUp(app, QString::fromUtf8(kelvora::groupEditorTexts::Title));

    kelvora::QtDialogs dialogs;
    const kelvora::SystemDateSource dates;
    // The built-in media of the previews are found under the folder the program starts in.
    kelvora::GroupEditorWindow window(dialogs, dates, kelvora::ApplicationSetup::startFolder());
    window.show();
    kelvora::ApplicationSetup::openStartFile(window);
    return app.exec();
}
