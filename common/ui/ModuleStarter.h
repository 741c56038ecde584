#pragma once

#include <QString>

namespace kelvora {

// Starts a program of the suite and forgets about it: no waiting, no result but whether
// it could be started at all.
class ModuleStarter {
public:
    virtual ~ModuleStarter() = default;
    // False when the program is missing or could not be started; the caller tells the
    // teacher with failureText().
    virtual bool start(const QString& programPath, const QString& workingDirectory) = 0;

    // What a teacher reads when `programPath` could not be started.
    static QString failureText(const QString& programPath);
};

} // namespace kelvora
