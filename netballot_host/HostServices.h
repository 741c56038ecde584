#pragma once

#include "netballot_host/engine/HostVoteSession.h"
#include "netballot_host/web/WebLimits.h"

#include "core/VoteRevealTiming.h"
#include "ui/PageOpener.h"
#include "ui/RunnerServices.h"

#include <QUrl>

namespace kelvora {

// What the host's windows are handed: the runners' services (the start folder holds the
// built-in media and is the vote editor's working directory; the program folder the vote
// editor and the client the help panel points to), the browser for the help page, and the
// intervals and limits tests shorten.
struct HostServices : RunnerServices {
    PageOpener& pages;
    QUrl helpPage;
    // The result screen's intervals.
    VoteRevealTiming revealTiming = {};
    // How long the vote waits without a new vote before the teacher may end it.
    int quietMsBeforeEarlyEnd = HostVoteSession::QuietMsBeforeEarlyEnd;
    // How long and how much one browser connection may take.
    WebLimits webLimits = {};
};

} // namespace kelvora
