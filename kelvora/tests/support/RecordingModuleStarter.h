#pragma once

#include "ModuleStarter.h"

#include <QList>

// Records every start instead of starting anything.
class RecordingModuleStarter : public kelvora::ModuleStarter {
public:
    struct Start {
        QString program;
        QString workingDirectory;
    };

    void start(const QString& programPath, const QString& workingDirectory) override
    {
        starts.append({programPath, workingDirectory});
    }

    QList<Start> starts;
};
