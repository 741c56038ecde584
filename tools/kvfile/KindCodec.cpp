/*
 * Pairs each kind of file with the functions that dump it to JSON and build it from JSON, as two
 * plain function pointers for the caller to invoke.
 */
#include "kvfile/KindCodec.h"

namespace kelvora::kvfile {

KindCodec codecFor(FileKind kind)
{
    switch (kind) {
    case FileKind::Kvc:
        return {dumpSeatChangeFile, buildSeatChangeFile};
    case FileKind::Kvp:
        return {dumpSeatPlanFile, buildSeatPlanFile};
    case FileKind::Kvl:
        return {dumpStudentListFile, buildStudentListFile};
    case FileKind::Kvt:
        return {dumpDutyDrawFile, buildDutyDrawFile};
    case FileKind::Kve:
        return {dumpVoteFile, buildVoteFile};
    case FileKind::Kvr:
        return {dumpVoteResultFile, buildVoteResultFile};
    case FileKind::SetupSeat:
        return {dumpSeatScreenSettings, buildSeatScreenSettings};
    case FileKind::SetupDang:
    case FileKind::SetupElect:
        return {dumpRunnerSettings, buildRunnerSettings};
    case FileKind::Kvg:
        return {dumpGroupFile, buildGroupFile};
    case FileKind::SetupLauncher:
        // The launcher's pair stands after the switch, so a value outside the listed kinds gets it
        // too and no path ends without a return.
        break;
    }
    return {dumpLauncherSettings, buildLauncherSettings};
}

} // namespace kelvora::kvfile
