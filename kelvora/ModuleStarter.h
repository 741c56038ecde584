#pragma once

#include <QString>

namespace kelvora {

// Starts a program of the suite and forgets about it: no waiting, no result.
class ModuleStarter {
public:
    virtual ~ModuleStarter() = default;
    virtual void start(const QString& programPath, const QString& workingDirectory) = 0;
};

} // namespace kelvora
