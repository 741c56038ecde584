#include "dutydraw_edit/DutyEditorTexts.h"
#include "dutydraw_edit/DutyEditorWindow.h"

#include "core/DateSource.h"
#include "ui/ApplicationSetup.h"
#include "ui/QtDialogs.h"
#include "ui/StartFile.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    kelvora::setUpApplication(app);
    // The name and not the display name: a display name is appended to the caption of
    // every window, the message boxes included.
    QApplication::setApplicationName(QString::fromUtf8(kelvora::dutyEditorTexts::Title));

    kelvora::QtDialogs dialogs;
    const kelvora::SystemDateSource dates;
    // The built-in media of the previews are found under the folder the program starts in.
    kelvora::DutyEditorWindow window(dialogs, dates, QDir::currentPath());
    window.show();
    // Started with a file (a double click in the file manager): open it as the open button would.
    if (const QString file = kelvora::StartFile::path(QApplication::arguments()); !file.isEmpty())
        QTimer::singleShot(0, &window, [&window, file] { window.openPath(file); });
    return app.exec();
}
