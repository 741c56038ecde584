#include "core/SiteSettings.h"
#include "netballot_client/ClientTexts.h"
#include "netballot_client/ClientWindow.h"
#include "ui/ApplicationSetup.h"
#include "ui/DesktopPageOpener.h"
#include "ui/QtDialogs.h"

#include <QApplication>
#include <QFile>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    kelvora::setUpApplication(app);
    // The name and not the display name: a display name is appended to every caption.
    QApplication::setApplicationName(QString::fromUtf8(kelvora::clientTexts::Title));

    kelvora::QtDialogs dialogs;
    kelvora::DesktopPageOpener pages;
    const auto site = kelvora::SiteSettings::load(
        QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());
    kelvora::ClientWindow window(dialogs, pages,
                                 QUrl(QString::fromStdString(site.pageUrl(kelvora::clientTexts::UpdatePath))));
    window.show();
    return app.exec();
}
