/*
 * Passes the path and folder to QProcess::startDetached() and ignores its result.
 */
#include "ProcessModuleStarter.h"

#include <QProcess>

namespace kelvora {

void ProcessModuleStarter::start(const QString& programPath, const QString& workingDirectory)
{
    QProcess::startDetached(programPath, {}, workingDirectory);
}

} // namespace kelvora
