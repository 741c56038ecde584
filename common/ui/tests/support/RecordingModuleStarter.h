#pragma once

#include "ui/ModuleStarter.h"

#include <QList>

// Records every start instead of starting anything.
class RecordingModuleStarter : public kelvora::ModuleStarter {
public:
    struct Start {
        QString program;
        QString workingDirectory;
    };

    bool start(const QString& programPath, const QString& workingDirectory) override
    {
        starts.append({programPath, workingDirectory});
        return startSucceeds;
    }

    QList<Start> starts;
    bool startSucceeds = true;
};
