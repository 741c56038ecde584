/*
 * Builds the launcher's main window and joins its buttons, panels, tray icon and two HTTP fetchers
 * to a few actions: start a module, open a page, hide to the tray or ask to quit. The settings
 * panel holds the current options, which the tray code reads back each time it needs them. Fetch
 * results arrive later as signals and only change the notice line, the status line and the update
 * panel, except that an old version also raises a question. Quitting is only ever signalled; the
 * owner has to act on it.
 */
#include "kelvora/LauncherWindow.h"

#include "core/LauncherSettings.h"
#include "kelvora/AboutPanel.h"
#include "kelvora/HttpTextFetcher.h"
#include "kelvora/LauncherModules.h"
#include "kelvora/LauncherTray.h"
#include "kelvora/SettingsPanel.h"
#include "kelvora/UpdatePanel.h"
#include "kelvora/engine/NoticeText.h"
#include "kelvora/engine/VersionCheck.h"
#include "ui/Dialogs.h"
#include "ui/FittedTextLabel.h"
#include "ui/GuiTools.h"
#include "ui/ModuleStarter.h"
#include "ui/PageOpener.h"
#include "ui/SettingsLocation.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <array>

namespace kelvora {

using gui::plainLabel;

namespace {

QLabel* iconLabel(const QPixmap& pixmap, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(pixmap);
    return label;
}

// One line of text that never wraps: what does not fit ends in "…", and the whole text
// is in the tool tip.
void setLineText(QLabel* label, const QString& text)
{
    // The text is cut to the label's present width, so the label needs its geometry before this is
    // called. A later change of width would not cut it anew.
    label->setText(label->fontMetrics().elidedText(text, Qt::ElideRight, label->width()));
    label->setToolTip(gui::plainToolTip(text));
}

QString settingsPath()
{
    return SettingsLocation::filePath(QDir::currentPath(), LauncherSettings::FileName);
}

} // namespace

// The dialogs, module starter and page opener are kept as references and must outlive the window;
// the site settings are kept as a copy. The steps below depend on their order: the widgets, the
// panels and the tray must exist before the settings are applied, because applyTraySetting() uses
// all three.
LauncherWindow::LauncherWindow(const LauncherServices& services, QWidget* parent)
    : QWidget(parent)
    , dialogs_(services.dialogs)
    , modules_(services.modules)
    , pages_(services.pages)
    , site_(services.site)
    , trayAvailable_(services.trayAvailable)
{
    setWindowTitle(QStringLiteral("Vantrel Kelvora 2"));
    setWindowIcon(LauncherArt::applicationIcon());
    // The size never changes, which is why the build functions can place widgets at fixed
    // coordinates.
    setFixedSize(Width, Height);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    buildTop();
    buildGroups();
    buildBottom();
    buildPanels();

    tray_ = new LauncherTray(this);
    connect(tray_, &LauncherTray::showRequested, this, &LauncherWindow::showFromTray);
    connect(tray_, &LauncherTray::moduleRequested, this, &LauncherWindow::startModule);
    connect(tray_, &LauncherTray::quitRequested, this, &LauncherWindow::quitRequested);

    // Each download has its own fetcher, because fetchLater() drops the request its fetcher
    // already has: with a shared one, the version check would cancel the notice. The signals are
    // connected before either fetch starts.
    versionFetch_ = new HttpTextFetcher(this);
    connect(versionFetch_, &HttpTextFetcher::succeeded, this, &LauncherWindow::showVersionResult);
    connect(versionFetch_, &HttpTextFetcher::failed, this, &LauncherWindow::showVersionFailure);
    noticeFetch_ = new HttpTextFetcher(this);
    connect(noticeFetch_, &HttpTextFetcher::succeeded, this, &LauncherWindow::showNotice);
    connect(noticeFetch_, &HttpTextFetcher::failed, this,
            [this] { noticeLine_->setFullText(QStringLiteral("공지사항 확인에 실패했습니다.")); });

    gui::centreOnScreen(*this);

    const LauncherSettings settings = LauncherSettings::load(QFile::encodeName(settingsPath()).toStdString());
    // The loaded settings go into the panel first, since applyTraySetting() and
    // hideIfTrayTakesOver() ask the panel for them, not this local copy.
    settingsPanel_->setSettings(settings);
    if (settings.fetchNoticeAtStart)
        startNoticeFetch();
    else
        noticeLine_->setFullText(QString::fromStdString(site_.makerLine()));
    // This replaces the "checking" text set in buildBottom(), either with the text of
    // startVersionCheck() or with the note that the check is switched off.
    if (settings.checkUpdateAtStart)
        startVersionCheck();
    else
        setUpdateStatus(LauncherArt::Status::Neutral, QStringLiteral("자동 업데이트 확인 기능 해제 상태입니다."));
    applyTraySetting();
}

QString LauncherWindow::versionText()
{
    // Only the last decimal digit of the number is shown: 7 would give "v 2.07".
    return QStringLiteral("v 2.0") + QString::number(VersionCheck::LauncherVersion % 10);
}

void LauncherWindow::nameApplication()
{
    // The name and not the display name: a display name is appended to the caption of
    // every window, the message boxes included.
    QCoreApplication::setApplicationName(QStringLiteral("Vantrel Kelvora 2"));
}

// A fetcher reads its timeout when it sends the GET, not when it is asked to fetch. The
// constructor only starts the half-second delay, so a value set right after it still holds for the
// first requests; a request already sent keeps its old deadline.
void LauncherWindow::setNetworkTimeout(int milliseconds)
{
    versionFetch_->setTimeout(milliseconds);
    noticeFetch_->setTimeout(milliseconds);
}

void LauncherWindow::buildTop()
{
    toTray_ = new QPushButton(QStringLiteral("트레이로..."), this);
    toTray_->setGeometry(12, 10, 96, 28);
    // Hiding sends no close event, so this does not end in quitRequested() as closing the window
    // does.
    connect(toTray_, &QPushButton::clicked, this, &QWidget::hide);

    auto* quit = new QPushButton(QStringLiteral("끝내기"), this);
    quit->setGeometry(Width - 12 - 96, 10, 96, 28);
    connect(quit, &QPushButton::clicked, this, &LauncherWindow::quitRequested);

    const QPixmap productLogo = LauncherArt::productLogo();
    auto* logo = iconLabel(productLogo, this);
    logo->setGeometry(24, 42, productLogo.width(), productLogo.height());
    auto* version = plainLabel(versionText(), this);
    version->setObjectName(QStringLiteral("versionLabel"));
    version->setStyleSheet(QStringLiteral("color: #1f3a68; font-weight: bold;"));
    // right() is the last pixel inside the logo, not the one after it: a logo 200 wide at x = 24
    // has its right at 223, and the label starts at 231.
    version->setGeometry(logo->geometry().right() + 8, 70, 80, 24);
}

void LauncherWindow::buildGroups()
{
    // Each group box is 78 high and they start 84 apart, at 128, 212 and 296, so 6 pixels stay
    // free between them. The last ends at 374, above the rule at 392. A fourth group would need
    // the bottom part moved and a larger Height.
    const auto makeGroup = [this](const QString& title, int top) {
        auto* group = new QGroupBox(title, this);
        group->setGeometry(16, top, Width - 32, 78);
        auto* row = new QHBoxLayout(group);
        row->setSpacing(10);
        return std::pair {group, row};
    };
    const auto addButton = [](QGroupBox* group, QHBoxLayout* row, const QString& text) {
        auto* button = new QPushButton(text, group);
        button->setMinimumHeight(38);
        row->addWidget(button);
        return button;
    };

    const auto [activities, activityRow] = makeGroup(QStringLiteral("배치 도구"), 128);
    const auto [editors, editorRow] = makeGroup(QStringLiteral("편집 도구"), 212);
    // The list is already in button order, so adding the buttons by index puts each in its place
    // within its group. The index i is also what the tray sends, so both ways lead to the same
    // startModule().
    for (int i = 0; i < static_cast<int>(launcherModules().size()); ++i) {
        const LauncherModule& module = launcherModules()[i];
        const bool activity = module.group == LauncherModule::Group::Activities;
        QPushButton* button = addButton(activity ? activities : editors, activity ? activityRow : editorRow,
                                        module.button);
        // i is copied into the lambda; a reference would dangle once the loop is over.
        connect(button, &QPushButton::clicked, this, [this, i] { startModule(i); });
    }

    const auto [tools, toolRow] = makeGroup(QStringLiteral("설정 / 도움말"), 296);
    connect(addButton(tools, toolRow, QStringLiteral("도움말")), &QPushButton::clicked, this,
            &LauncherWindow::openHelp);
    // The panels do not exist yet, as buildPanels() runs after this. The lambda captures only the
    // window and reads the pointer at the click, when it is set.
    connect(addButton(tools, toolRow, QStringLiteral("업데이트")), &QPushButton::clicked, this,
            [this] { showPanel(updatePanel_); });
    connect(addButton(tools, toolRow, QStringLiteral("설정")), &QPushButton::clicked, this,
            [this] { showPanel(settingsPanel_); });
    connect(addButton(tools, toolRow, QStringLiteral("정보")), &QPushButton::clicked, this,
            [this] { showPanel(aboutPanel_); });
}

void LauncherWindow::buildBottom()
{
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setStyleSheet(QStringLiteral("color: #c8d0da;"));
    rule->setGeometry(16, 392, Width - 32, 2);

    auto* makerLogo = new QPushButton(this);
    makerLogo->setObjectName(QStringLiteral("makerLogo"));
    makerLogo->setIcon(LauncherArt::makerLogo());
    makerLogo->setIconSize(QSize(LauncherArt::MakerLogoWidth, LauncherArt::MakerLogoHeight));
    makerLogo->setFlat(true);
    makerLogo->setStyleSheet(QStringLiteral("border: none; padding: 0px;"));
    makerLogo->setCursor(Qt::PointingHandCursor);
    makerLogo->setToolTip(gui::plainToolTip(QString::fromStdString(site_.site())));
    makerLogo->setGeometry(20, 414, LauncherArt::MakerLogoWidth, LauncherArt::MakerLogoHeight);
    connect(makerLogo, &QPushButton::clicked, this, [this] { openPage("/"); });

    // The maker's notice may be long: two lines, wrapped at word boundaries and shrunk
    // before anything is cut; the whole text shows on hover.
    iconLabel(LauncherArt::noticeIcon(), this)->setGeometry(188, 412, 16, 16);
    // The line is 612 - 212 - 16 = 384 pixels wide, the same as the status line below it.
    noticeLine_ = new FittedTextLabel(this, NoticeSmallestPixelSize);
    noticeLine_->setObjectName(QStringLiteral("noticeLine"));
    noticeLine_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    noticeLine_->setToolTipAlways(true);
    noticeLine_->setGeometry(212, 402, Width - 212 - 16, 36);

    statusIcon_ = iconLabel(LauncherArt::statusIcon(LauncherArt::Status::Neutral), this);
    statusIcon_->setObjectName(QStringLiteral("statusIcon"));
    statusIcon_->setGeometry(188, 446, 16, 16);
    statusLine_ = plainLabel(QString(), this);
    statusLine_->setObjectName(QStringLiteral("statusLine"));
    statusLine_->setGeometry(212, 442, Width - 212 - 16, 24);
    // This comes last because it needs both the icon and the line, and the line's width to cut the
    // text to.
    setUpdateStatus(LauncherArt::Status::Neutral, QStringLiteral("최신 버전을 확인하고 있습니다..."));
}

void LauncherWindow::buildPanels()
{
    settingsPanel_ = new SettingsPanel(this);
    // A click on the tray option takes effect at once, without waiting for the panel's button.
    connect(settingsPanel_, &SettingsPanel::trayOptionClicked, this, &LauncherWindow::applyTraySetting);

    updatePanel_ = new UpdatePanel(versionText(), this);
    connect(updatePanel_, &UpdatePanel::checkRequested, this, &LauncherWindow::startVersionCheck);
    connect(updatePanel_, &UpdatePanel::goRequested, this, &LauncherWindow::openUpdatePageAndQuit);

    aboutPanel_ = new AboutPanel(versionText(), this);
    connect(aboutPanel_, &AboutPanel::homePageRequested, this, [this] { openPage("/zbxe/kelvora2"); });
}

// The panel passed in must be one of the three; another would be shown without being hidden by the
// next call.
void LauncherWindow::showPanel(LauncherPanel* panel)
{
    // One panel at a time, so they never cover one another.
    const std::array<LauncherPanel*, 3> panels {settingsPanel_, updatePanel_, aboutPanel_};
    for (LauncherPanel* other : panels)
        if (other != panel)
            other->hide();
    panel->showCentred();
}

void LauncherWindow::startModule(int module)
{
    // module is an index into launcherModules() and is not checked here. The program is looked for
    // beside the launcher's own executable, while the current directory is handed on separately.
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath(launcherModules()[module].program);
    // On failure the window stays where it is and shows the reason. Hiding comes only after a
    // successful start, so the user is not left with neither the module nor the launcher.
    if (!modules_.start(program, QDir::currentPath())) {
        dialogs_.message(this, QStringLiteral("Kelvora 2"), ModuleStarter::failureText(program), Dialogs::Icon::Error);
        return;
    }
    hideIfTrayTakesOver();
}

void LauncherWindow::openPage(const char* path)
{
    // StrictMode makes a malformed address an invalid QUrl, where the default mode would try to
    // correct it.
    pages_.open(QUrl(QString::fromStdString(site_.pageUrl(path)), QUrl::StrictMode));
}

void LauncherWindow::openHelp()
{
    openPage("/kelvora2/help");
    hideIfTrayTakesOver();
}

void LauncherWindow::openUpdatePageAndQuit()
{
    openPage("/zbxe/kelvora2_up");
    // The page is opened before the signal, since the owner may end the program in answer to it.
    emit quitRequested();
}

void LauncherWindow::hideIfTrayTakesOver()
{
    // Both conditions are needed: without a notification area there would be no icon to bring the
    // window back.
    if (trayAvailable_ && settingsPanel_->settings().hidesOnModuleStart())
        hide();
}

// The icon and the button that hides the window are switched together, so the button is offered
// only while there is an icon to return by. Runs at construction, at every show event and when the
// option is clicked.
void LauncherWindow::applyTraySetting()
{
    const bool active = trayAvailable_ && settingsPanel_->settings().useTrayIcon;
    tray_->setActive(active);
    toTray_->setVisible(active);
}

void LauncherWindow::showFromTray()
{
    // showNormal() also restores a minimised window; raising and activating then bring it in front
    // of the others and ask for the keyboard focus.
    showNormal();
    raise();
    activateWindow();
}

void LauncherWindow::showEvent(QShowEvent* event)
{
    applyTraySetting();
    QWidget::showEvent(event);
}

void LauncherWindow::closeEvent(QCloseEvent* event)
{
    // Closing is taken as leaving the launcher, not as going to the tray; that is left to the tray
    // button and to hideIfTrayTakesOver().
    event->accept();
    emit quitRequested();
}

// Serves both the check at start and the panel's button. Asking again while a check waits or runs
// drops the earlier one and starts the delay anew, so only the last request reports a result.
void LauncherWindow::startVersionCheck()
{
    setUpdateStatus(LauncherArt::Status::Neutral, QStringLiteral("버전을 확인하고 있습니다..."));
    updatePanel_->setResult(QStringLiteral("업데이트 여부 확인중..."));
    // A malformed address is not refused here: the fetcher finds the URL invalid after its delay
    // and emits failed(), which ends in showVersionFailure().
    versionFetch_->fetchLater(QUrl(QString::fromStdString(site_.pageUrl("/kelvora2/version.vtd")), QUrl::StrictMode));
}

void LauncherWindow::showVersionResult(const QByteArray& body)
{
    // The view points into body without copying it, so it is valid only while this slot runs. It
    // carries its length, so the data need not end in a null byte. Every result other than
    // UpToDate is treated as an old version.
    if (VersionCheck::compare(std::string_view(body.constData(), static_cast<std::size_t>(body.size()))) ==
        VersionCheck::Result::UpToDate) {
        setUpdateStatus(LauncherArt::Status::UpToDate, QStringLiteral("최신 버전을 사용중이십니다! *^^*"));
        updatePanel_->setResult(QStringLiteral("최신 버전을 사용 중이십니다."));
        return;
    }
    // The status line and the panel are set before the question, so they already show the news
    // while it is open and keep it if the answer is no.
    setUpdateStatus(LauncherArt::Status::OldVersion, QStringLiteral("구버전을 사용중이십니다. 업데이트 해주세요!"));
    updatePanel_->setResult(QStringLiteral("새 버전 출시! 업데이트 해주세요!"));
    updatePanel_->startBlinking();
    if (dialogs_.message(this, QStringLiteral("Kelvora 2"),
                         QStringLiteral("구버전을 사용중이십니다.\n업데이트 페이지로 이동하시겠습니까?"),
                         Dialogs::Icon::Question, Dialogs::Buttons::YesNo) == Dialogs::Answer::Yes)
        openUpdatePageAndQuit();
}

void LauncherWindow::showVersionFailure()
{
    // A failed check says nothing about the version, so the icon goes back to neutral, and no
    // dialog interrupts the user.
    setUpdateStatus(LauncherArt::Status::Neutral, QStringLiteral("버전 확인에 실패했습니다."));
    updatePanel_->setResult(QStringLiteral("버전 확인 실패."));
}

void LauncherWindow::setUpdateStatus(LauncherArt::Status status, const QString& text)
{
    statusIcon_->setPixmap(LauncherArt::statusIcon(status));
    // A pixmap cannot be asked which status it shows, so the enum's number is kept beside it as a
    // property: 0 neutral, 1 up to date, 2 old version.
    statusIcon_->setProperty("status", static_cast<int>(status));
    setLineText(statusLine_, text);
}

void LauncherWindow::startNoticeFetch()
{
    // The maker's own line fills the space while the notice loads. It stays until showNotice() or
    // the failure handler connected in the constructor replaces the whole text.
    noticeLine_->setFullText(QStringLiteral("(공지사항 로드중) ") + QString::fromStdString(site_.makerLine()));
    noticeFetch_->fetchLater(QUrl(QString::fromStdString(site_.pageUrl("/information/notice.vtd")), QUrl::StrictMode));
}

void LauncherWindow::showNotice(const QByteArray& body)
{
    // Only the first line of the download is shown. firstLine() returns its own string, which
    // fromStdString() then reads as UTF-8.
    const std::string notice = NoticeText::firstLine(
        std::string_view(body.constData(), static_cast<std::size_t>(body.size())));
    noticeLine_->setFullText(QString::fromStdString(notice));
}

} // namespace kelvora
