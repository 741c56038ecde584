#include "kelvora/LauncherModules.h"

namespace kelvora {

const std::array<LauncherModule, 8>& launcherModules()
{
    using Group = LauncherModule::Group;
    static const std::array<LauncherModule, 8> modules {{
        {Group::Activities, QStringLiteral("자리바꾸기"), QStringLiteral("자리바꾸기(&S)"), QStringLiteral("seatswap")},
        {Group::Activities, QStringLiteral("투표하기"), QStringLiteral("투표하기(&E)"), QStringLiteral("ballot")},
        {Group::Activities, QStringLiteral("당번정하기"), QStringLiteral("당번정하기(&D)"), QStringLiteral("dutydraw")},
        {Group::Activities, QStringLiteral("인터넷 연동 투표"), QStringLiteral("인터넷 연동 투표(&I)"),
         QStringLiteral("netballot_host")},
        {Group::Editors, QStringLiteral("자리바꾸기 편집기"), QStringLiteral("자리바꾸기 편집기(&S)"),
         QStringLiteral("seatswap_edit")},
        {Group::Editors, QStringLiteral("당번정하기 편집기"), QStringLiteral("당번정하기 편집기(&D)"),
         QStringLiteral("dutydraw_edit")},
        {Group::Editors, QStringLiteral("투표하기 편집기"), QStringLiteral("투표하기 편집기(&E)"),
         QStringLiteral("ballot_edit")},
        {Group::Editors, QStringLiteral("투표결과 편집기"), QStringLiteral("투표결과 편집기(&R)"),
         QStringLiteral("ballot_results")},
    }};
    return modules;
}

} // namespace kelvora
