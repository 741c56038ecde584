#pragma once

#include <QIcon>
#include <QPixmap>

namespace kelvora {

// The launcher's pictures, drawn at run time so the program needs no image files.
class LauncherArt {
public:
    enum class Status { Neutral = 0, UpToDate = 1, OldVersion = 2 };

    static constexpr int MakerLogoWidth = 150;
    static constexpr int MakerLogoHeight = 44;

    // As wide as the name needs: the version label goes right after it.
    static QPixmap productLogo();
    static QPixmap makerLogo();
    static QPixmap statusIcon(Status status);
    static QPixmap noticeIcon();
    static QIcon applicationIcon();
};

} // namespace kelvora
