/*
 * Sets up the QApplication and answers where the program's files lie. The setUp() with a name runs
 * the plain one first, and siteSettings() loads from programFolder(), not from startFolder().
 */
#include "ui/ApplicationSetup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

namespace kelvora {

void ApplicationSetup::setUp(QApplication& application)
{
    // installTranslator() takes no ownership, so the application is made the parent and keeps the
    // translator alive after this call.
    auto* translator = new QTranslator(&application);
    if (translator->load(QStringLiteral("qtbase_ko"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);

    const QStringList korean {QStringLiteral("NanumGothic"), QStringLiteral("Nanum Gothic"),
                              QStringLiteral("NanumBarunGothic"), QStringLiteral("Noto Sans CJK KR")};
    QFont::insertSubstitutions(QStringLiteral("돋움"), korean);
    QFont::insertSubstitutions(QStringLiteral("Dotum"), korean);
    QFont font(QStringLiteral("돋움"), 9);
    QApplication::setFont(font);

    application.setStyleSheet(QStringLiteral("QPushButton { padding: 2px 8px; }"
                                             "QGroupBox { font-weight: bold; }"));
}

void ApplicationSetup::setUp(QApplication& application, const QString& name)
{
    setUp(application);
    QApplication::setApplicationName(name);
}

QString ApplicationSetup::programFolder()
{
    return QCoreApplication::applicationDirPath();
}

QString ApplicationSetup::startFolder()
{
    // Read at the moment of the call, so it is the start directory only while nothing has changed
    // the current directory.
    return QDir::currentPath();
}

SiteSettings ApplicationSetup::siteSettings()
{
    return SiteSettings::load(QFile::encodeName(programFolder()).toStdString());
}

} // namespace kelvora
