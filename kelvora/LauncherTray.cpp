/*
 * Builds the notification area icon and its menu once, and turns clicks into signals. It starts
 * nothing itself: the owner connects to the signals and acts on them. The icon stays hidden until
 * setActive(true).
 */
#include "kelvora/LauncherTray.h"

#include "kelvora/LauncherArt.h"
#include "kelvora/LauncherModules.h"

#include <algorithm>

namespace kelvora {

LauncherTray::LauncherTray(QObject* parent) : QObject(parent), icon_(this)
{
    icon_.setIcon(LauncherArt::applicationIcon());
    icon_.setToolTip(QStringLiteral("Kelvora 2"));

    connect(menu_.addAction(QStringLiteral("Kelvora 2 Main(&M)")), &QAction::triggered, this,
            &LauncherTray::showRequested);
    menu_.addSeparator();
    // A group's items follow the program table, which may differ from its buttons' order.
    const auto addModules = [this](QMenu* subMenu, LauncherModule::Group group) {
        // The items are indexes into launcherModules(), and only these are sorted. Two modules at
        // indexes 0 and 1 with table rows 5 and 2 are listed as 1, 0, yet each still emits its own
        // index.
        const std::vector<LauncherModule>& modules = launcherModules();
        std::vector<int> items;
        for (int module = 0; module < static_cast<int>(modules.size()); ++module)
            if (modules[module].group == group)
                items.push_back(module);
        std::ranges::sort(items, {}, [&modules](int module) { return modules[module].tableRow; });
        // module is captured by value, since the click comes long after the loop has ended.
        for (const int module : items)
            connect(subMenu->addAction(modules[module].trayItem), &QAction::triggered, this,
                    [this, module] { emit moduleRequested(module); });
    };
    addModules(menu_.addMenu(QStringLiteral("배치 메뉴(&C)")), LauncherModule::Group::Activities);
    addModules(menu_.addMenu(QStringLiteral("편집 메뉴(&E)")), LauncherModule::Group::Editors);
    menu_.addSeparator();
    connect(menu_.addAction(QStringLiteral("Kelvora 2 Main 종료(&X)")), &QAction::triggered, this,
            &LauncherTray::quitRequested);
    // setContextMenu() does not take ownership; menu_ is declared before icon_ and so is destroyed
    // after it.
    icon_.setContextMenu(&menu_);

    connect(&icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // The other reasons, a single click among them, are ignored.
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
