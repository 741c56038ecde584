#pragma once

#include "ui/ModuleStarter.h"

#include <QList>
#include <QStringList>

// Records every start instead of starting anything; startSucceeds decides what start()
// answers, so a test can play a missing program.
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

    // The programs asked for, in order.
    QStringList programs() const
    {
        QStringList names;
        for (const Start& start : starts)
            names << start.program;
        return names;
    }

    QList<Start> starts;
    bool startSucceeds = true;
};
