#include "kelvora/LauncherTray.h"

#include "kelvora/LauncherArt.h"
#include "kelvora/LauncherModules.h"

namespace kelvora {

LauncherTray::LauncherTray(QObject* parent) : QObject(parent), icon_(this)
{
    icon_.setIcon(LauncherArt::applicationIcon());
    icon_.setToolTip(QStringLiteral("Kelvora 2"));

    connect(menu_.addAction(QStringLiteral("Kelvora 2 Main(&M)")), &QAction::triggered, this,
            &LauncherTray::showRequested);
    menu_.addSeparator();
    const auto addModules = [this](QMenu* subMenu, std::initializer_list<int> modules) {
        for (const int module : modules)
            connect(subMenu->addAction(launcherModules()[module].trayItem), &QAction::triggered, this,
                    [this, module] { emit moduleRequested(module); });
    };
    // The activities come in a different order here than on the buttons.
    addModules(menu_.addMenu(QStringLiteral("배치 메뉴(&C)")), {0, 2, 1, 3});
    addModules(menu_.addMenu(QStringLiteral("편집 메뉴(&E)")), {4, 5, 6, 7});
    menu_.addSeparator();
    connect(menu_.addAction(QStringLiteral("Kelvora 2 Main 종료(&X)")), &QAction::triggered, this,
            &LauncherTray::quitRequested);
    icon_.setContextMenu(&menu_);

    connect(&icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::DoubleClick)
            emit showRequested();
    });
}

void LauncherTray::setActive(bool active)
{
    icon_.setVisible(active);
}

bool LauncherTray::active() const
{
    return icon_.isVisible();
}

} // namespace kelvora
