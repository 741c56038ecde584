/*
 * Bridges Qt strings and the byte paths of the core: the joined path comes back as a std::string,
 * and decodeName() reads it in the file system's encoding.
 */
#include "ui/SettingsLocation.h"

#include "core/SettingsFolder.h"
#include "core/StageScreenSetting.h"
#include "ui/GuiTools.h"

#include <QFile>

namespace kelvora {

QString SettingsLocation::filePath(const QString& baseFolder, const char* fileName)
{
    return QFile::decodeName(QByteArray::fromStdString(SettingsFolder::filePath(gui::localPath(baseFolder), fileName)));
}

QString SettingsLocation::stageScreenFile(const QString& baseFolder)
{
    return filePath(baseFolder, StageScreenSetting::FileName);
}

} // namespace kelvora
