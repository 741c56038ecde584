#pragma once

#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>

namespace kelvora {

// The launcher's icon in the notification area, with its menu of every module.
class LauncherTray : public QObject {
    Q_OBJECT
public:
    explicit LauncherTray(QObject* parent);

    void setActive(bool active);
    bool active() const;
    QMenu* menu() { return &menu_; }

signals:
    void showRequested();
    // The index into launcherModules().
    void moduleRequested(int module);
    void quitRequested();

private:
    // The menu outlives the icon that shows it.
    QMenu menu_;
    QSystemTrayIcon icon_;
};

} // namespace kelvora
