#pragma once

#include <QString>

namespace kelvora {

// The path every settings file is read from and written to: in the program's base folder
// while that can be written, in the teacher's own folder otherwise (core/SettingsFolder.h).
class SettingsLocation {
public:
    static QString filePath(const QString& baseFolder, const char* fileName);
    // The teacher's "발표 화면" (core/StageScreenSetting.h): beside the other settings files,
    // so in the teacher's own folder wherever the suite is installed.
    static QString stageScreenFile(const QString& baseFolder);
};

} // namespace kelvora
