#pragma once

#include <QString>

namespace kelvora {

// Where a built-in media file ("snd/bgm1.wma", "image/seattag3.gif") is found: under the
// base folder first, then beside the running program, so a program started from any
// folder still finds its media.
class BuiltInMedia {
public:
    // The first of the two places that holds the file; the base folder's path when
    // neither does, so a report names the place the file was expected.
    static QString locate(const QString& baseFolder, const QString& relativePath);
    static QString join(const QString& folder, const QString& relativePath);
};

} // namespace kelvora
