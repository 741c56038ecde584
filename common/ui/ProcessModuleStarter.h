#pragma once

#include "ui/ModuleStarter.h"

namespace kelvora {

// Starts the program as a detached process with no arguments.
class ProcessModuleStarter : public ModuleStarter {
public:
    bool start(const QString& programPath, const QString& workingDirectory) override;
};

} // namespace kelvora
