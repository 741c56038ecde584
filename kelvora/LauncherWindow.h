#pragma once

#include "core/SiteSettings.h"
#include "kelvora/LauncherArt.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace kelvora {

class AboutPanel;
class Dialogs;
class FittedTextLabel;
class HttpTextFetcher;
class LauncherPanel;
class LauncherTray;
class ModuleStarter;
class PageOpener;
class SettingsPanel;
class UpdatePanel;

// What the launcher window works with from outside: in the program the real dialogs,
// processes and browser, in tests recording stand-ins.
struct LauncherServices {
    Dialogs& dialogs;
    ModuleStarter& modules;
    PageOpener& pages;
    SiteSettings site;
    // Without a notification area the window never hides, so it cannot get lost.
    bool trayAvailable = false;
};

// "Vantrel Kelvora 2": starts the activities and editors, checks for a new version and
// shows the maker's notice.
class LauncherWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int Width = 612;
    static constexpr int Height = 496;
    // The notice shrinks down to this size before it is cut.
    static constexpr int NoticeSmallestPixelSize = 10;

    explicit LauncherWindow(const LauncherServices& services, QWidget* parent = nullptr);

    // How long one HTTP request may take; tests shorten it.
    void setNetworkTimeout(int milliseconds);

    static QString versionText();
    // Gives the application its title, "Vantrel Kelvora 2".
    static void nameApplication();

signals:
    // The launcher ends; modules already started keep running.
    void quitRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildTop();
    void buildGroups();
    void buildBottom();
    void buildPanels();
    void showPanel(LauncherPanel* panel);

    void startModule(int module);
    void openPage(const char* path);
    void openHelp();
    void openUpdatePageAndQuit();
    void hideIfTrayTakesOver();
    void applyTraySetting();
    void showFromTray();

    void startVersionCheck();
    void showVersionResult(const QByteArray& body);
    void showVersionFailure();
    void setUpdateStatus(LauncherArt::Status status, const QString& text);
    void startNoticeFetch();
    void showNotice(const QByteArray& body);

    Dialogs& dialogs_;
    ModuleStarter& modules_;
    PageOpener& pages_;
    const SiteSettings site_;
    const bool trayAvailable_;

    QPushButton* toTray_ = nullptr;
    FittedTextLabel* noticeLine_ = nullptr;
    QLabel* statusIcon_ = nullptr;
    QLabel* statusLine_ = nullptr;
    SettingsPanel* settingsPanel_ = nullptr;
    UpdatePanel* updatePanel_ = nullptr;
    AboutPanel* aboutPanel_ = nullptr;
    LauncherTray* tray_ = nullptr;
    HttpTextFetcher* versionFetch_ = nullptr;
    HttpTextFetcher* noticeFetch_ = nullptr;
};

} // namespace kelvora
