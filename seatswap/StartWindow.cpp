#include "seatswap/StartWindow.h"

#include "seatswap/CheckPanel.h"
#include "seatswap/FileSummaryGroup.h"
#include "seatswap/PresentationWindow.h"
#include "seatswap/RunRulesGroup.h"

#include "seatswap/SeatEngine.h"
#include "ui/BuiltInMedia.h"
#include "ui/FileRequests.h"
#include "ui/HintLabel.h"
#include "ui/MediaChoiceGroup.h"
#include "ui/PresentationDisplay.h"
#include "ui/SeatSettingsPanel.h"
#include "ui/SeatingSettingsGroup.h"
#include "ui/SettingsLocation.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPushButton>

namespace kelvora {
namespace {

const QString MessageCaption = QStringLiteral("자리바꾸기");

QLabel* textLabel(const QString& text, QWidget* parent, const QRect& geometry)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    return label;
}

SeatingSettingsGroup::Options runSettingsOptions()
{
    SeatingSettingsGroup::Options options;
    options.title = QStringLiteral("파일 상세 설정");
    options.messageCaption = MessageCaption;
    options.deskmateText = QStringLiteral("이전 짝꿍과 또 안앉게 하기");
    options.sameSeatText = QStringLiteral("같은 자리 안않게 하기");
    return options;
}

} // namespace

StartWindow::StartWindow(const RunnerServices& services, QWidget* parent)
    : QWidget(parent)
    , dialogs_(services.dialogs)
    , dates_(services.dates)
    , starter_(services.modules)
    , programFolder_(services.programFolder)
    , random_(services.seed())
{
    setWindowTitle(QStringLiteral("Kelvora 자리바꾸기 시작"));
    setFixedSize(772, 487);

    mainPanel_ = new QWidget(this);
    mainPanel_->setObjectName(QStringLiteral("MainPanel"));
    mainPanel_->setGeometry(0, 0, 772, 487);
    auto* banner = new QLabel(QStringLiteral("Kelvora 자리바꾸기"), mainPanel_);
    banner->setGeometry(0, 0, 772, 56);
    banner->setStyleSheet(QStringLiteral("background: #3050a0; color: white; font-size: 24px; font-weight: bold;"
                                         " padding-left: 16px;"));
    auto* version = textLabel(QStringLiteral("Kelvora 2 자리바꾸기 모듈 v 2.08"), mainPanel_, QRect(480, 60, 200, 20));
    version->setObjectName(QStringLiteral("VersionLabel"));
    auto* settingsButton = new QPushButton(QStringLiteral("설정"), mainPanel_);
    settingsButton->setGeometry(608, 14, 70, 28);
    auto* quit = new QPushButton(QStringLiteral("종료"), mainPanel_);
    quit->setGeometry(686, 14, 70, 28);

    buildOpenGroup()->setGeometry(10, 82, 360, 110);
    runSettings_ = new SeatingSettingsGroup(dialogs_, runSettingsOptions(), mainPanel_);
    runSettings_->setGeometry(380, 82, 382, 318);
    summary_ = new FileSummaryGroup(mainPanel_);
    summary_->setGeometry(10, 198, 360, 146);
    // Why a character typed into the description was refused, in the gap under the start button.
    auto* descriptionHint = new HintLabel(1, mainPanel_);
    descriptionHint->setObjectName(QStringLiteral("DescriptionHint"));
    descriptionHint->setGeometry(10, 401, 500, 18);
    connect(summary_, &FileSummaryGroup::descriptionRefused, descriptionHint, &HintLabel::showHint);
    startButton_ = new QPushButton(QStringLiteral("자리바꾸기 시작!"), mainPanel_);
    startButton_->setObjectName(QStringLiteral("StartButton"));
    startButton_->setGeometry(10, 352, 360, 48);
    QFont large = startButton_->font();
    large.setPixelSize(20);
    large.setBold(true);
    startButton_->setFont(large);
    startButton_->setEnabled(false);
    textLabel(QStringLiteral("이 프로그램은 Kelvora2 프로그램 패키지의 일부입니다."), mainPanel_,
              QRect(10, 420, 360, 20));
    textLabel(QStringLiteral("만든 이: Kelvora 개발팀"), mainPanel_, QRect(10, 442, 360, 20));
    runRules_ = new RunRulesGroup(mainPanel_);
    runRules_->setGeometry(380, 404, 382, 68);
    runRules_->setDeskmateRule(runSettings_->deskmateBox()->isChecked());
    connect(runSettings_->deskmateBox(), &QCheckBox::toggled, runRules_, &RunRulesGroup::setDeskmateRule);

    check_ = new CheckPanel(this);
    check_->move(136, 152);
    check_->hide();
    loading_ = new QFrame(this);
    loading_->setObjectName(QStringLiteral("LoadingPanel"));
    loading_->setGeometry(131, 170, 510, 120);
    loading_->setStyleSheet(QStringLiteral("#LoadingPanel { background: white; border: 2px solid #506090; }"));
    auto* loadingPicture = new QLabel(loading_);
    loadingPicture->setGeometry(16, 28, 64, 64);
    auto* loadingMovie = new QMovie(BuiltInMedia::locate(programFolder_, QStringLiteral("image/loading.gif")),
                                    QByteArray(), loadingPicture);
    loadingPicture->setMovie(loadingMovie);
    loadingMovie->start();
    textLabel(QStringLiteral("자리바꾸기를 시작하기 위해 파일을 로드중입니다..!"), loading_, QRect(96, 46, 400, 28));
    loading_->hide();
    settingsPanel_ = new SeatSettingsPanel(SeatSettingsPanel::Mode::Runner, dialogs_, this);
    settingsPanel_->move(88, 144);
    settingsPanel_->hide();
    const QString settingsFile = SettingsLocation::filePath(programFolder_, SeatScreenSettings::FileName);
    settingsPanel_->setSettingsFile(settingsFile);
    settingsPanel_->load(SeatScreenSettings::load(settingsFile.toStdString()));

    startTimer_.setSingleShot(true);
    startTimer_.setInterval(StartDelayMs);
    connect(&startTimer_, &QTimer::timeout, this, &StartWindow::startTick);
    connect(&search_, &SeatSearchTask::finished, this, &StartWindow::searchFinished);
    connect(settingsButton, &QPushButton::clicked, this, [this] {
        settingsPanel_->show();
        settingsPanel_->raise();
    });
    connect(quit, &QPushButton::clicked, this, &StartWindow::quitRequested);
    connect(startButton_, &QPushButton::clicked, this, &StartWindow::runCheck);
    connect(check_->closeButton(), &QPushButton::clicked, this, &StartWindow::closeCheck);
    connect(check_->startButton(), &QPushButton::clicked, this, &StartWindow::startPressed);

    presentation_ = new PresentationWindow(dialogs_, dates_, random_, services.sounds, programFolder_);
    display_ = std::make_unique<PresentationDisplay>(presentation_);
    display_->setWindowTitle(QString::fromUtf8(PresentationWindow::Caption));
    presentation_->setDialogParent(display_.get());
    presentation_->setDocumentSource([this] { return documentToSave(); });
    connect(presentation_, &PresentationWindow::returnRequested, this, &StartWindow::returned);
    connect(presentation_, &PresentationWindow::quitRequested, this, &StartWindow::quitRequested);
    connect(display_.get(), &PresentationDisplay::closed, this, &StartWindow::quitRequested);
}

StartWindow::~StartWindow()
{
    presentation_->halt();
}

QWidget* StartWindow::buildOpenGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Kelvora 자리바꾸기 파일 열기"), mainPanel_);
    path_ = new QLineEdit(QStringLiteral("(열어주세요)"), group);
    path_->setObjectName(QStringLiteral("filePathBox"));
    path_->setReadOnly(true);
    path_->setGeometry(10, 24, 262, 24);
    auto* browseButton = new QPushButton(QStringLiteral("찾아보기"), group);
    browseButton->setObjectName(QStringLiteral("openFileButton"));
    browseButton->setGeometry(278, 22, 72, 28);
    textLabel(QStringLiteral("자리바꾸기 파일을 아직 만들지 않으셨거나 편집하고 싶으시다면?"), group,
              QRect(10, 54, 340, 20));
    auto* editor = new QPushButton(QStringLiteral("자리바꾸기 편집기 실행"), group);
    editor->setGeometry(170, 76, 180, 28);
    connect(browseButton, &QPushButton::clicked, this, &StartWindow::openFile);
    connect(editor, &QPushButton::clicked, this, &StartWindow::startEditor);
    return group;
}

void StartWindow::openFile()
{
    const QString path = dialogs_.openFile(this,
                                           fileRequests::toOpen(SeatChangeFile::Filter, SeatChangeFile::Extension));
    if (!path.isEmpty())
        openPath(path);
}

void StartWindow::openPath(const QString& path)
{
    const auto result = opened_.load(path.toStdString());
    for (const std::string& message : result.messages)
        dialogs_.message(this, MessageCaption, QString::fromStdString(message), Dialogs::Icon::Warning);
    // A file that cannot be opened leaves the window showing the file it showed before.
    if (!result.opened)
        return;
    path_->setText(path);
    path_->setCursorPosition(0);
    showOpened(result);
}

void StartWindow::showOpened(const SeatChangeFile::ReadResult& result)
{
    const SeatChangeDocument& document = opened_.document();
    runSettings_->showSettings(document.settings, result.seatingSettingsRead);
    runRules_->showRules(document.rules);
    if (result.has("@sound@"))
        runSettings_->music()->setChoice(document.music);
    if (result.has("@image@"))
        runSettings_->picture()->setChoice(document.picture);
    if (result.has("@lastmodify@"))
        summary_->showDate(QString::fromStdString(document.lastModified));
    if (result.has("@information@"))
        summary_->showDescription(QString::fromStdString(document.description));
    summary_->showCounts(SeatFileCounts::of(document));
    startButton_->setEnabled(true);
}

void StartWindow::startEditor()
{
    const QString program = QDir(programFolder_).filePath(QStringLiteral("seatswap_edit"));
    if (!starter_.start(program, QDir::currentPath())) {
        dialogs_.message(this, MessageCaption, ModuleStarter::failureText(program), Dialogs::Icon::Error);
        return;
    }
    emit quitRequested();
}

void StartWindow::runCheck()
{
    PreStartCheck::Input input;
    input.counts = SeatFileCounts::of(opened_.document());
    input.students = &opened_.document().students;
    input.settings = runSettings_->settings();
    input.grid = &opened_.document().grid;
    input.rules = appliedRules(input.settings);
    input.soundsOff = settingsPanel_->settings().soundsOff;
    const MediaChoice music = runSettings_->music()->choice();
    const MediaChoice picture = runSettings_->picture()->choice();
    input.customMusic = music.custom;
    input.musicPath = music.path;
    input.customPicture = picture.custom;
    input.picturePath = picture.path;
    check_->showReport(PreStartCheck::run(input));
    check_->show();
    check_->raise();
    mainPanel_->setEnabled(false);
}

void StartWindow::closeCheck()
{
    check_->hide();
    mainPanel_->setEnabled(true);
}

void StartWindow::startPressed()
{
    mainPanel_->setEnabled(false);
    loading_->show();
    loading_->raise();
    check_->hide();
    startTimer_.start();
}

void StartWindow::startTick()
{
    startTimer_.stop();
    const SeatingSettings settings = runSettings_->settings();
    MediaChoice music = runSettings_->music()->choice();
    MediaChoice picture = runSettings_->picture()->choice();
    presentation_->prepare(opened_.document(), settings, music, picture, settingsPanel_->settings());
    // A random pick shows in the lists and is what a save stores.
    runSettings_->music()->setChoice(music);
    runSettings_->picture()->setChoice(picture);

    SeatRun& run = presentation_->run();
    run.rules = appliedRules(settings);
    if (settings.placementMethod == SeatingSettings::AutoShuffle) {
        if (SeatEngine::canShuffle(run.grid))
            present();
        else
            engineFailed();
        return;
    }
    search_.start(run.grid, run.students, run.studentCount(), settings, run.rules, random_);
}

SeatingRules StartWindow::appliedRules(const SeatingSettings& settings) const
{
    return SeatingRulesCheck::applied(opened_.document().rules, runRules_->switches(),
                                      settings.notNextToPreviousDeskmate);
}

void StartWindow::searchFinished(const SeatSearchTask::Outcome& outcome)
{
    random_ = outcome.random;
    if (!outcome.result.found) {
        engineFailed(QString::fromStdString(outcome.result.blockingRule), outcome.result.undecided);
        return;
    }
    SeatRun& run = presentation_->run();
    run.newSeating = outcome.result.seating;
    run.orderMap = SeatEngine::buildRevealOrder(run.students, run.settings.placementOrder, run.newSeating, random_);
    present();
}

void StartWindow::engineFailed(const QString& blockingRule, bool undecided)
{
    presentation_->halt();
    QString text = QString::fromUtf8(undecided ? SeatEngine::undecidedMessage() : SeatEngine::failureMessage());
    if (!blockingRule.isEmpty())
        text += QStringLiteral("\n\n* ") + blockingRule;
    dialogs_.message(this, QString::fromUtf8(SeatEngine::failureCaption()), text, Dialogs::Icon::Error);
    check_->hide();
    loading_->hide();
    mainPanel_->setEnabled(true);
}

void StartWindow::present()
{
    presentation_->finishSetUp();
    hide();
    const SeatScreenSettings screen = settingsPanel_->settings();
    display_->enter(PresentationWindow::designSize(screen), screen.windowMode);
    presentation_->begin();
    loading_->hide();
    mainPanel_->setEnabled(true);
}

void StartWindow::returned()
{
    display_->hide();
    show();
}

SeatChangeDocument StartWindow::documentToSave() const
{
    SeatChangeDocument document;
    document.music = runSettings_->music()->choice();
    document.picture = runSettings_->picture()->choice();
    document.settings = runSettings_->settings();
    // The file's rules, whatever this run switched off; the presentation adds the new deskmates.
    document.rules = opened_.document().rules;
    document.description = summary_->description().toStdString();
    return document;
}

void StartWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    emit quitRequested();
}

} // namespace kelvora
