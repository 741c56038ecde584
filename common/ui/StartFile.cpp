/*
 * Takes the argument after the program's own name; a relative path is resolved against the
 * directory the program runs in.
 */
#include "ui/StartFile.h"

#include <QFileInfo>
#include <QUrl>

namespace kelvora {

QString StartFile::path(const QStringList& arguments)
{
    if (arguments.size() < 2 || arguments.at(1).isEmpty())
        return {};
    const QString argument = arguments.at(1);
    const QUrl url(argument);
    const QString local = url.isLocalFile() ? url.toLocalFile() : argument;
    return QFileInfo(local).absoluteFilePath();
}

} // namespace kelvora
