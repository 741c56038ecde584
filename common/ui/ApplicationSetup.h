#pragma once

#include "core/SiteSettings.h"
#include "ui/StartFile.h"

#include <QCoreApplication>
#include <QString>
#include <QTimer>

class QApplication;

namespace kelvora {

// What every program's main() does the same way.
class ApplicationSetup {
public:
    // Once at start: Qt's own dialog texts in Korean, "돋움" resolved to an installed Korean
    // font and the suite's small shared style.
    static void setUp(QApplication& application);
    // setUp() and the program's name. The name and not the display name: a display name is
    // appended to the caption of every window, the message boxes included.
    static void setUp(QApplication& application, const QString& name);

    // The folder of the running program: the other programs, the site settings, and the
    // base folder of the seat change programs.
    static QString programFolder();
    // The current directory at start: the base folder of the duty draw and vote programs.
    static QString startFolder();
    // The maker's site as the program folder's settings (or the environment) give it.
    static SiteSettings siteSettings();

    // Started with a file (a double click in the file manager): once the event loop runs,
    // `window` opens it as its open button would. Started without one, nothing happens.
    template <typename Window> static void openStartFile(Window& window)
    {
        const QString file = StartFile::path(QCoreApplication::arguments());
        if (!file.isEmpty())
            QTimer::singleShot(0, &window, [&window, file] { window.openPath(file); });
    }
};

} // namespace kelvora
