/*
 * Takes the user from choosing a file through the check before the start to the running
 * presentation, and back again. Opening a file fills the widgets from opened_; the start button
 * shows the check, whose own start button arms a timer. When it fires, the presentation is
 * prepared and the seats are drawn, on this thread for the auto shuffle and through search_
 * otherwise. Both ways end in searchFinished, which either presents the result or reports the
 * failure. The random generator travels with the draw as a copy and is taken back from the
 * outcome.
 */
#include "seatswap/StartWindow.h"

#include "seatswap/CheckPanel.h"
#include "seatswap/FileSummaryGroup.h"
#include "seatswap/PresentationWindow.h"
#include "seatswap/RunRulesGroup.h"

#include "ui/BuiltInMedia.h"
#include "ui/FileRequests.h"
#include "ui/HintLabel.h"
#include "ui/MediaChoiceGroup.h"
#include "ui/PresentationDisplay.h"
#include "ui/SeatSettingsPanel.h"
#include "ui/SeatingSettingsGroup.h"
#include "ui/SettingsLocation.h"
#include "ui/StageScreenPicker.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvora {
namespace {

const QString MessageCaption = QStringLiteral("자리바꾸기");

// The banner across the top with "설정" and "종료" standing on its right end.
QGridLayout* bannerRow(QLabel* banner, QPushButton* settings, QPushButton* quit)
{
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 16, 0);
    buttons->setSpacing(8);
    buttons->addStretch(1);
    buttons->addWidget(settings);
    buttons->addWidget(quit);
    auto* row = new QGridLayout;
    row->addWidget(banner, 0, 0);
    // The same grid cell as the banner, so the buttons lie over it. They must be created after the
    // banner, because later siblings are painted on top.
    row->addLayout(buttons, 0, 0);
    return row;
}

// Under the version line two columns: the file, its summary and the start on the left with
// the footer at its foot, level with the foot of the rules; the run's settings over its rules
// on the right.
QGridLayout* columns(QLabel* version, const QWidgetList& left, const QWidgetList& footer, QWidget* settings,
                     QWidget* rules)
{
    auto* leftColumn = new QVBoxLayout;
    leftColumn->setSpacing(6);
    for (QWidget* widget : left)
        leftColumn->addWidget(widget);
    leftColumn->addStretch(1);
    for (QWidget* widget : footer)
        leftColumn->addWidget(widget);
    auto* rightColumn = new QVBoxLayout;
    rightColumn->setSpacing(6);
    // The settings take the spare height, so the rules keep their own and end at the foot of the
    // column.
    rightColumn->addWidget(settings, 1);
    rightColumn->addWidget(rules);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(10, 4, 10, 10);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(2);
    grid->addWidget(version, 0, 1, Qt::AlignHCenter);
    grid->addLayout(leftColumn, 1, 0);
    grid->addLayout(rightColumn, 1, 1);
    // Of the window's 772 px the margins take 20 and the gap 10; with the left column at 360 the
    // right one gets 382.
    grid->setColumnMinimumWidth(0, 360);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
    return grid;
}

// "자리바꾸기를 시작하기 위해 파일을 로드중입니다..!" beside the built-in loading animation.
QFrame* createLoadingPanel(const QString& programFolder, QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("LoadingPanel"));
    panel->setStyleSheet(QStringLiteral("#LoadingPanel { background: white; border: 2px solid #506090; }"));
    auto* picture = new QLabel(panel);
    picture->setFixedSize(64, 64);
    // Owned by the label it plays in, since setMovie() does not take ownership.
    auto* movie = new QMovie(BuiltInMedia::locate(programFolder, QStringLiteral("image/loading.gif")), QByteArray(),
                             picture);
    picture->setMovie(movie);
    movie->start();
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(16);
    row->addWidget(picture);
    row->addWidget(new QLabel(QStringLiteral("자리바꾸기를 시작하기 위해 파일을 로드중입니다..!"), panel), 1);
    return panel;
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

// Builds the main panel, then the panels that lie over it, then the presentation. The order
// counts: the group boxes need mainPanel_ as their parent, and the display needs the screen file
// that the settings panel is given first.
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
    auto* banner = new QLabel(QStringLiteral("Kelvora 자리바꾸기"), mainPanel_);
    banner->setFixedHeight(56);
    banner->setStyleSheet(QStringLiteral("background: #3050a0; color: white; font-size: 24px; font-weight: bold;"
                                         " padding-left: 16px;"));
    auto* version = new QLabel(QStringLiteral("Kelvora 2 자리바꾸기 모듈 v 2.08"), mainPanel_);
    version->setObjectName(QStringLiteral("VersionLabel"));
    auto* settingsButton = new QPushButton(QStringLiteral("설정"), mainPanel_);
    auto* quit = new QPushButton(QStringLiteral("종료"), mainPanel_);
    settingsButton->setMinimumSize(70, 28);
    quit->setMinimumSize(70, 28);

    QWidget* openGroup = buildOpenGroup();
    runSettings_ = new SeatingSettingsGroup(dialogs_, runSettingsOptions(), mainPanel_);
    summary_ = new FileSummaryGroup(mainPanel_);
    // Why a character typed into the description was refused, under the start button.
    auto* descriptionHint = new HintLabel(2, mainPanel_);
    descriptionHint->setObjectName(QStringLiteral("DescriptionHint"));
    connect(summary_, &FileSummaryGroup::descriptionRefused, descriptionHint, &HintLabel::showHint);
    startButton_ = new QPushButton(QStringLiteral("자리바꾸기 시작!"), mainPanel_);
    startButton_->setObjectName(QStringLiteral("StartButton"));
    startButton_->setFixedHeight(48);
    QFont large = startButton_->font();
    large.setPixelSize(20);
    large.setBold(true);
    startButton_->setFont(large);
    // Stays disabled until showOpened(), because the check and the start both read the document in
    // opened_.
    startButton_->setEnabled(false);
    auto* footer = new QLabel(QStringLiteral("이 프로그램은 Kelvora2 프로그램 패키지의 일부입니다."), mainPanel_);
    auto* credit = new QLabel(QStringLiteral("만든 이: Kelvora 개발팀"), mainPanel_);
    runRules_ = new RunRulesGroup(mainPanel_);
    // toggled() reports changes only, so the box's initial state has to be passed on by hand.
    runRules_->setDeskmateRule(runSettings_->deskmateBox()->isChecked());
    connect(runSettings_->deskmateBox(), &QCheckBox::toggled, runRules_, &RunRulesGroup::setDeskmateRule);

    auto* panel = new QVBoxLayout(mainPanel_);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(0);
    panel->addLayout(bannerRow(banner, settingsButton, quit));
    panel->addLayout(columns(version, {openGroup, summary_, startButton_, descriptionHint}, {footer, credit},
                             runSettings_, runRules_),
                     1);
    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->addWidget(mainPanel_);

    // The check, loading and settings panels are children of the window, not of mainPanel_: they
    // stay usable while mainPanel_ is disabled, and being created later they lie above it.
    check_ = new CheckPanel(this);
    check_->move(136, 152);
    check_->hide();
    loading_ = createLoadingPanel(programFolder_, this);
    // Centred across the window: (772 - 510) / 2 = 131.
    loading_->setGeometry(131, 170, 510, 120);
    loading_->hide();
    settingsPanel_ = new SeatSettingsPanel(SeatSettingsPanel::Mode::Runner, dialogs_, this);
    settingsPanel_->move(88, 144);
    settingsPanel_->hide();
    const QString settingsFile = SettingsLocation::filePath(programFolder_, SeatScreenSettings::FileName);
    settingsPanel_->setSettingsFile(settingsFile);
    settingsPanel_->load(SeatScreenSettings::load(settingsFile.toStdString()));
    settingsPanel_->stageScreen()->setSettingsFile(SettingsLocation::stageScreenFile(programFolder_));
    settingsPanel_->stageScreen()->load();

    // The delay returns control to the event loop, so the loading panel can be painted before
    // startTick() does its work on this thread.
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
    display_->setTeacherWindow(this);
    // Must follow the stage screen's setSettingsFile() above, as the path is read back from there.
    display_->setScreenSettingFile(settingsPanel_->stageScreen()->settingsFile());
    display_->setPresenterStage(presentation_);
    // A callback rather than a document, so that each call reads what the widgets hold at that
    // moment.
    presentation_->setDocumentSource([this] { return documentToSave(); });
    connect(presentation_, &PresentationWindow::returnRequested, this, &StartWindow::returned);
    connect(presentation_, &PresentationWindow::quitRequested, this, &StartWindow::quitRequested);
    connect(display_.get(), &PresentationDisplay::closed, this, &StartWindow::quitRequested);
}

// Halts the presentation while display_ still exists, as members are destroyed after this body.
// The destructor of search_ then waits for a draw that is still running.
StartWindow::~StartWindow()
{
    presentation_->halt();
}

QWidget* StartWindow::buildOpenGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Kelvora 자리바꾸기 파일 열기"), mainPanel_);
    path_ = new QLineEdit(QStringLiteral("(열어주세요)"), group);
    path_->setObjectName(QStringLiteral("filePathBox"));
    // The user cannot type here; openPath() writes the path once a load has succeeded.
    path_->setReadOnly(true);
    auto* browseButton = new QPushButton(QStringLiteral("찾아보기"), group);
    browseButton->setObjectName(QStringLiteral("openFileButton"));
    browseButton->setMinimumHeight(28);
    auto* question = new QLabel(QStringLiteral("자리바꾸기 파일을 아직 만들지 않으셨거나 편집하고 싶으시다면?"), group);
    auto* editor = new QPushButton(QStringLiteral("자리바꾸기 편집기 실행"), group);
    editor->setMinimumSize(180, 28);
    auto* layout = new QGridLayout(group);
    layout->setVerticalSpacing(4);
    layout->addWidget(path_, 0, 0);
    layout->addWidget(browseButton, 0, 1);
    layout->addWidget(question, 1, 0, 1, 2);
    layout->addWidget(editor, 2, 0, 1, 2, Qt::AlignRight);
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
    // Messages may come with a file that did open, so they are shown first and result.opened alone
    // decides whether to go on.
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
    // Music, picture, date and description are replaced only if the file has their section. For
    // example, without "@sound@" the music choice stays as it was before the file was opened.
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
    // The program ends only after the editor has started; on failure the message is shown and this
    // window stays open.
    if (!starter_.start(program, QDir::currentPath())) {
        dialogs_.message(this, MessageCaption, ModuleStarter::failureText(program), Dialogs::Icon::Error);
        return;
    }
    emit quitRequested();
}

// Gathers the run as it is set now, from the widgets and the opened file, and shows the report on
// it. Nothing is drawn or prepared yet, so closing the check leaves no run to undo.
void StartWindow::runCheck()
{
    PreStartCheck::Input input;
    input.counts = SeatFileCounts::of(opened_.document());
    // The students and the grid are passed as pointers into opened_, so its document must not be
    // replaced until the check has run.
    input.students = &opened_.document().students;
    input.settings = runSettings_->settings();
    input.grid = &opened_.document().grid;
    // Needs input.settings filled in above, because the deskmate setting decides which rules
    // apply.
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
    // With the main panel disabled the user cannot change the run's settings between the check and
    // startTick(), which reads them from the widgets again.
    mainPanel_->setEnabled(false);
}

void StartWindow::closeCheck()
{
    check_->hide();
    mainPanel_->setEnabled(true);
}

// Swaps the check for the loading panel and leaves the real work to startTick(). The main panel
// stays disabled until present() or engineFailed() enables it again.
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
    // Comes before either way of drawing, because searchFinished() reads the settings of the
    // presentation's run and writes the result into it.
    presentation_->prepare(opened_.document(), settings, music, picture, settingsPanel_->settings());
    // A random pick shows in the lists and is what a save stores.
    runSettings_->music()->setChoice(music);
    runSettings_->picture()->setChoice(picture);

    // Holds a copy of the generator. Numbers taken from random_ while the draw is under way would
    // be lost, since searchFinished() overwrites it with the copy that the draw advanced.
    const SeatDraw::Choices choices {settings, runRules_->switches(), random_};
    // The auto shuffle only checks the seats: nothing worth a thread.
    if (settings.placementMethod == SeatingSettings::AutoShuffle) {
        // Calls the handler directly instead of through the signal, so both ways share the same
        // ending.
        searchFinished(SeatDraw::run(opened_.document(), choices));
        return;
    }
    // Returns at once; the loading panel stays up until the finished signal arrives.
    search_.start(opened_.document(), choices);
}

// Narrows the file's rules by the run's switches and the deskmate setting, for the check before
// the start. The draw gets the switches themselves in its choices and hands back the rules it
// applied.
SeatingRuleList StartWindow::appliedRules(const SeatingSettings& settings) const
{
    return SeatingRulesCheck::applied(opened_.document().rules, runRules_->switches(),
                                      settings.notNextToPreviousDeskmate);
}

void StartWindow::searchFinished(const SeatDraw::Outcome& outcome)
{
    // Taken over before the failure test, so that another try after a failed draw goes on with new
    // numbers instead of repeating the same ones.
    random_ = outcome.random;
    if (!outcome.seated()) {
        engineFailed(outcome);
        return;
    }
    SeatRun& run = presentation_->run();
    // Set for the auto shuffle too, which has to respect these rules while it swaps students.
    run.rules = outcome.rules;
    if (run.settings.placementMethod != SeatingSettings::AutoShuffle) {
        // These three belong together: a 3 in newSeating means row 3 of these rearranged students,
        // so copying one without the others would seat the wrong people. The auto shuffle keeps
        // what prepare() put into the run.
        run.students = outcome.students;
        run.newSeating = outcome.seating;
        run.orderMap = outcome.orderMap;
    }
    present();
}

// Stops the prepared presentation and brings back the usable main panel, so the user can change
// the rules and start again with the same file.
void StartWindow::engineFailed(const SeatDraw::Outcome& outcome)
{
    presentation_->halt();
    dialogs_.message(this, QString::fromUtf8(SeatDraw::FailureCaption), QString::fromStdString(outcome.message()),
                     Dialogs::Icon::Error);
    check_->hide();
    loading_->hide();
    mainPanel_->setEnabled(true);
}

void StartWindow::present()
{
    presentation_->finishSetUp();
    hide();
    const SeatScreenSettings screen = settingsPanel_->settings();
    // The display is entered before begin(), so the presentation starts on a window that already
    // has its size and mode.
    display_->enter(PresentationWindow::designSize(screen), screen.windowMode);
    presentation_->begin();
    // Restored while the window is hidden, so returned() has nothing to do but show it.
    loading_->hide();
    mainPanel_->setEnabled(true);
}

void StartWindow::returned()
{
    display_->hide();
    show();
}

// Fills in only what this window holds. Students, seats and the date keep their defaults here, and
// the media are those that startTick() wrote back after a random pick.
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

// Closing the window ends the program. The hide() in present() sends no close event, so going over
// to the presentation does not come through here.
void StartWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    emit quitRequested();
}

} // namespace kelvora
