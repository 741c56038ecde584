#pragma once

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QTest>

#include <qpa/qplatformnativeinterface.h>
#include <qpa/qwindowsysteminterface.h>

#include <utility>
#include <vector>

namespace kelvora::test {

// Screens connected and removed while a test runs: the offscreen platform takes a new
// screen list at run time (as it takes one from a configuration file at start), adding
// the names it has not seen and removing the names that went.
inline QJsonObject screenEntry(const QString& name, const QRect& geometry)
{
    return {{"name", name},
            {"x", geometry.x()},
            {"y", geometry.y()},
            {"width", geometry.width()},
            {"height", geometry.height()},
            {"logicalDpi", 96},
            {"logicalBaseDpi", 96},
            {"dpr", 1}};
}

inline bool setOffscreenScreens(const std::vector<std::pair<QString, QRect>>& screens)
{
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    using Configure = void (*)(const QJsonObject&, QPlatformNativeInterface*);
    const auto configure =
        native ? reinterpret_cast<Configure>(native->nativeResourceForIntegration("setConfiguration")) : nullptr;
    if (!configure)
        return false;
    QJsonArray list;
    for (const auto& [name, geometry] : screens)
        list.append(screenEntry(name, geometry));
    configure(QJsonObject {{"screens", list}}, native);
    QWindowSystemInterface::flushWindowSystemEvents();
    return static_cast<std::size_t>(QGuiApplication::screens().size()) == screens.size();
}

inline QScreen* screenNamed(const QString& name)
{
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    return nullptr;
}

} // namespace kelvora::test
