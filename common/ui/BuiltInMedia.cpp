/*
 * Builds the candidate paths of a media file and tests them on disk, accepting regular files but
 * not folders.
 */
#include "ui/BuiltInMedia.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace kelvora {

QString BuiltInMedia::join(const QString& folder, const QString& relativePath)
{
    // An empty folder gets no slash, which would turn "snd/bgm1.wma" into the absolute path
    // "/snd/bgm1.wma".
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder + relativePath;
    return folder + QLatin1Char('/') + relativePath;
}

QString BuiltInMedia::locate(const QString& baseFolder, const QString& relativePath)
{
    const QString inBase = join(baseFolder, relativePath);
    if (QFileInfo(inBase).isFile())
        return inBase;
    const QString besideProgram = join(QCoreApplication::applicationDirPath(), relativePath);
    if (QFileInfo(besideProgram).isFile())
        return besideProgram;
    return inBase;
}

} // namespace kelvora
