#pragma once

#include "netballot_host/engine/HostVoteSession.h"

#include <QtGlobal>
#include <algorithm>

namespace kelvora {

// How long and how much one browser connection may take of the host. A class of phones on
// a school Wi-Fi needs far less; a script that holds connections open must not shut the
// class out. Tests pass shorter times.
struct WebLimits {
    // From the connection to the end of its request head: a phone on a weak Wi-Fi sends its
    // few hundred bytes in well under a second, a trickling script is cut here.
    int requestMs = 10000;
    // From the upgrade to the page's hello, which the page sends as soon as it is open.
    int helloMs = 20000;
    // A page connection whose answer is written closes; one whose answer is not read in
    // this time is cut.
    int idleMs = 5000;
    // Unsent output beyond this closes the connection: a whole vote's content is a few KB,
    // so only a peer that does not read (and keeps asking, by pings) gets near it.
    qint64 maxOutputBytes = 64 * 1024;
    // A request head longer than this is no request of the page.
    qint64 maxRequestHeadBytes = 8 * 1024;
    // A page that lost its connection keeps its place this long before the session lets it go.
    int graceMs = 60000;
    // Places held for lost pages at once: a tenth of the class bound, at least five; the
    // oldest is let go first.
    int maxInGrace = std::max(5, HostVoteSession::MaxConnections / 10);
};

} // namespace kelvora
