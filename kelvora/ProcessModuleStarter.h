#pragma once

#include "ModuleStarter.h"

namespace kelvora {

// Starts the program as a detached process with no arguments. A program that is missing
// or cannot be started is not reported: the launcher simply goes on.
class ProcessModuleStarter : public ModuleStarter {
public:
    void start(const QString& programPath, const QString& workingDirectory) override;
};

} // namespace kelvora
