#pragma once

#include <QString>

namespace kelvora {

// The path every settings file is read from and written to: in the program's base folder
// while that can be written, in the teacher's own folder otherwise (core/SettingsFolder.h).
class SettingsLocation {
public:
    static QString filePath(const QString& baseFolder, const char* fileName);
};

} // namespace kelvora
