#include "ballot_edit/VoteEditorTexts.h"
#include "ballot_edit/VoteEditorWindow.h"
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
    const QString title = QString::fromUtf8(kelvora::voteEditorTexts::Title);
    // The name and not the display name: a display name is appended to the caption of
    // every window, the message boxes included.
    QApplication::setApplicationName(title);

    kelvora::QtDialogs dialogs;
    const kelvora::SystemDateSource dates;
    // The built-in music of the preview is found under the folder the program starts in.
    kelvora::VoteEditorWindow window(dialogs, dates, QDir::currentPath());
    window.show();
    // Started with a file (a double click in the file manager): open it as the open button would.
    if (const QString file = kelvora::StartFile::path(QApplication::arguments()); !file.isEmpty())
        QTimer::singleShot(0, &window, [&window, file] { window.openPath(file); });
    return app.exec();
}
