#include "ApplicationSetup.h"
#include "QtDialogs.h"
#include "VoteEditorTexts.h"
#include "VoteEditorWindow.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    kelvora::setUpApplication(app);
    const QString title = QString::fromUtf8(kelvora::voteEditorTexts::Title);
    QApplication::setApplicationName(title);
    QApplication::setApplicationDisplayName(title);

    kelvora::QtDialogs dialogs;
    // The built-in music of the preview is found under the folder the program starts in.
    kelvora::VoteEditorWindow window(dialogs, QDir::currentPath());
    window.show();
    return app.exec();
}
