/*
 * Starts a program detached once its path proves to be an executable file, and words a failure
 * with the file name alone.
 */
#include "ui/ProcessModuleStarter.h"

#include <QFileInfo>
#include <QProcess>

namespace kelvora {

QString ModuleStarter::failureText(const QString& programPath)
{
    return QStringLiteral("프로그램을 실행할 수 없습니다: %1\n프로그램 파일이 없거나 실행할 수 없는 파일입니다.")
        .arg(QFileInfo(programPath).fileName());
}

bool ProcessModuleStarter::start(const QString& programPath, const QString& workingDirectory)
{
    const QFileInfo program(programPath);
    // Folders can count as executable too, hence the isFile() test.
    if (!program.isFile() || !program.isExecutable())
        return false;
    return QProcess::startDetached(programPath, {}, workingDirectory);
}

} // namespace kelvora
