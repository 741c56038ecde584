/*
 * Takes a duty draw file from opening to a running presentation and shows the window again
 * afterwards. openPath fills loaded_, the data as read; the check reads it, and launch copies it
 * and lays the on-screen options and summary over the copy, so changes made for one run stay out
 * of loaded_. A start passes through runCheck, the check panel's start signal, startLoading, a
 * timer and launch. main_ is disabled from the check until closeCheck or the end of launch; the
 * settings, check and loading panels are its siblings, so they stay usable meanwhile.
 */
#include "dutydraw/DutyStartWindow.h"

#include "dutydraw/DutyDrawTexts.h"
#include "dutydraw/DutyPresentation.h"
#include "dutydraw/DutyRunOptionsGroup.h"
#include "dutydraw/DutyStartCheck.h"
#include "dutydraw/DutySummaryGroup.h"
#include "dutydraw/StartCheckPanel.h"
#include "ui/LoadingPanel.h"

#include "core/DutyDrawFile.h"
#include "ui/BuiltInMedia.h"
#include "ui/Dialogs.h"
#include "ui/FileRequests.h"
#include "ui/GuiTools.h"
#include "ui/MediaChoiceGroup.h"
#include "ui/ModuleStarter.h"
#include "ui/PresentationDisplay.h"
#include "ui/RunnerFileGroup.h"
#include "ui/RunnerSettingsPanel.h"
#include "ui/RunnerTitleBar.h"
#include "ui/SettingsLocation.h"
#include "ui/StageScreenPicker.h"

#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kelvora {
namespace {

// Whether the teacher's own file can be read.
bool readable(const MediaChoice& choice)
{
    // Opening is the test, so a file that exists but may not be read counts as not found too. The
    // local QFile closes it again on return.
    QFile file(QString::fromStdString(choice.path));
    return file.open(QIODevice::ReadOnly);
}

} // namespace

// The services are kept by reference and read again long after construction, by the editor start
// and the loading timer, so the caller's object has to outlive the window.
DutyStartWindow::DutyStartWindow(const DutyRunnerServices& services, QWidget* parent)
    : QWidget(parent)
    , services_(services)
    , random_(services.seed())
{
    setWindowTitle(gui::fromUtf8(dutyDrawTexts::StartWindowTitle));
    setFixedSize(Width, Height);
    // The same date the summary label starts with, so loaded() and the window agree before a file
    // is opened.
    loaded_.lastModified = "2008-01-01";

    main_ = new QWidget(this);
    main_->setGeometry(0, 0, Width, Height);
    options_ = new DutyRunOptionsGroup(services.dialogs, main_);
    summary_ = new DutySummaryGroup(main_);
    startButton_ = new QPushButton(QStringLiteral("당번정하기 시작!"), main_);
    startButton_->setObjectName(QStringLiteral("startButton"));
    startButton_->setMinimumHeight(40);
    // Only a successful openPath enables the button. Later locking goes through main_, which
    // leaves the button's own state alone.
    startButton_->setEnabled(false);

    auto* left = new QVBoxLayout;
    left->addWidget(createFileGroup());
    left->addWidget(summary_, 1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 2);
    columns->addWidget(options_, 3);
    auto* layout = new QVBoxLayout(main_);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->addWidget(createTopBar());
    layout->addLayout(columns, 1);
    layout->addWidget(startButton_);
    connect(startButton_, &QPushButton::clicked, this, &DutyStartWindow::runCheck);

    // Must come before the presentation, which takes its screen setting file from settings_. Being
    // created after main_ also stacks the panels above it.
    createOverlays();
    presentation_ = new DutyPresentation(services_, random_, this);
    presentation_->display()->setTeacherWindow(this);
    presentation_->display()->setScreenSettingFile(settings_->stageScreen()->settingsFile());
    connect(presentation_, &DutyPresentation::returnedToStart, this, &DutyStartWindow::returnFromPresentation);
    connect(presentation_, &DutyPresentation::quitRequested, this, &DutyStartWindow::quitRequested);
    gui::centreOnScreen(*this);
}

DutyStartWindow::~DutyStartWindow() = default;

QString DutyStartWindow::settingsFile() const
{
    return SettingsLocation::filePath(services_.startFolder, RunnerSettings::DutyDrawFileName);
}

QWidget* DutyStartWindow::createTopBar()
{
    auto* bar = new RunnerTitleBar(
        QStringLiteral("Kelvora 2 당번정하기 모듈 v ") + gui::fromUtf8(dutyDrawTexts::Version), main_);
    // The bar is built before createOverlays sets settings_; the lambda reads the pointer only at
    // the click, when it is valid.
    connect(bar, &RunnerTitleBar::settingsRequested, this, [this] {
        settings_->show();
        settings_->raise();
    });
    connect(bar, &RunnerTitleBar::quitRequested, this, &DutyStartWindow::quitRequested);
    return bar;
}

QWidget* DutyStartWindow::createFileGroup()
{
    auto* group = new RunnerFileGroup(QStringLiteral("Kelvora 당번정하기 파일 열기"), QStringLiteral("당번정하기 편집기 실행"),
                                      QStringLiteral("당번정하기 파일을 아직 만들지 않으셨거나 편집하고 싶으시다면?"), main_);
    fileBox_ = group->pathBox();
    connect(group, &RunnerFileGroup::openRequested, this, &DutyStartWindow::openFile);
    connect(group, &RunnerFileGroup::editorRequested, this, &DutyStartWindow::startEditor);
    return group;
}

void DutyStartWindow::createOverlays()
{
    settings_ = new RunnerSettingsPanel(gui::fromUtf8(dutyDrawTexts::SettingsTitle), this);
    settings_->setObjectName(QStringLiteral("settingsPanel"));
    settings_->setSettingsFile(settingsFile());
    settings_->load(RunnerSettings::load(gui::localPath(settingsFile())));
    // load() takes no path, so the file has to be named first.
    settings_->stageScreen()->setSettingsFile(SettingsLocation::stageScreenFile(services_.startFolder));
    settings_->stageScreen()->load();
    settings_->move(12, 44);
    settings_->hide();

    check_ = new StartCheckPanel(this);
    // Centred in the window: (772 - 520) / 2 = 126 from the left and (472 - 340) / 2 = 66 from the
    // top.
    check_->setGeometry((Width - 520) / 2, (Height - 340) / 2, 520, 340);
    connect(check_, &StartCheckPanel::closeRequested, this, &DutyStartWindow::closeCheck);
    connect(check_, &StartCheckPanel::startRequested, this, &DutyStartWindow::startLoading);

    loading_ = new LoadingPanel(QStringLiteral("당번정하기를 시작하기 위해 파일을 로드중입니다..!"),
                                services_.startFolder, this);
    loading_->setGeometry((Width - 420) / 2, (Height - 120) / 2, 420, 120);
}

void DutyStartWindow::setMainEnabled(bool enabled)
{
    main_->setEnabled(enabled);
}

void DutyStartWindow::openFile()
{
    const QString path = services_.dialogs.openFile(
        this, fileRequests::toOpen(DutyDrawFile::Filter, DutyDrawFile::Extension));
    // A cancelled dialog gives an empty path and changes nothing.
    if (!path.isEmpty())
        openPath(path);
}

void DutyStartWindow::openPath(const QString& path)
{
    // A section the file lacks keeps what the window shows.
    DutyDrawDocument document = loaded_;
    // Both groups write into the copy before the load, not after it, so what the file does contain
    // wins over what is on screen.
    options_->applyTo(document);
    summary_->applyTo(document);
    // Messages can come with a file that did open; they are then shown as warnings and the file is
    // still taken.
    const SectionReadResult result = DutyDrawFile::load(gui::localPath(path), document, DutyDrawFile::Reader::Runner);
    for (const std::string& message : result.messages)
        services_.dialogs.message(this, gui::fromUtf8(dutyDrawTexts::Caption), QString::fromStdString(message),
                                  result.opened ? Dialogs::Icon::Warning : Dialogs::Icon::Error);
    // A file that could not be opened leaves the path, the data and the start button of the
    // file opened before, so the start goes on with what the window shows.
    if (!result.opened)
        return;
    loaded_ = document;
    fileBox_->setText(path);
    // Puts the start of a long path in view instead of its end.
    fileBox_->setCursorPosition(0);
    options_->showDocument(loaded_);
    summary_->showDocument(loaded_);
    startButton_->setEnabled(true);
}

void DutyStartWindow::startEditor()
{
    const QString program = BuiltInMedia::join(services_.programFolder, gui::fromUtf8(dutyDrawTexts::EditorProgram));
    // The editor replaces the runner: once it has started, this program asks to quit. After a
    // failed start the window stays open behind the error message.
    if (services_.modules.start(program, services_.startFolder)) {
        emit quitRequested();
        return;
    }
    services_.dialogs.message(this, gui::fromUtf8(dutyDrawTexts::Caption), ModuleStarter::failureText(program),
                              Dialogs::Icon::Error);
}

void DutyStartWindow::runCheck()
{
    DutyStartCheck::Media media;
    media.soundsOff = settings_->settings().soundsOff;
    const MediaChoice music = options_->music()->choice();
    const MediaChoice picture = options_->picture()->choice();
    media.customMusic = music.custom;
    // The music file is not even tried when the sounds are off. The check is handed soundsOff as
    // well, so it can tell "not needed" from "not readable".
    media.musicFound = music.custom && !media.soundsOff && readable(music);
    media.customPicture = picture.custom;
    media.pictureFound = picture.custom && readable(picture);
    const auto report = DutyStartCheck::run(loaded_.students, loaded_.duties, media);
    check_->showReport(report.lines, report.canStart());
    // Keeps the file and the options from changing under a report already on screen.
    setMainEnabled(false);
}

void DutyStartWindow::closeCheck()
{
    check_->hide();
    setMainEnabled(true);
}

void DutyStartWindow::startLoading()
{
    setMainEnabled(false);
    check_->hide();
    loading_->show();
    loading_->raise();
    // Going through the event loop lets the loading panel be painted before launch runs on the
    // same thread. With this as the context, the call is dropped if the window is destroyed first.
    QTimer::singleShot(services_.timings.loadingMs, this, &DutyStartWindow::launch);
}

void DutyStartWindow::launch()
{
    DutyRun run;
    run.document = loaded_;
    // The description and options may have been edited since the file was read, so they are taken
    // from the widgets at the last moment.
    options_->applyTo(run.document);
    summary_->applyTo(run.document);
    run.method = options_->method();
    run.settings = settings_->settings();
    presentation_->start(run);
    options_->showMedia(run.document.music, run.document.picture);
    hide();
    loading_->hide();
    // Unlocked while the window is hidden, because returnFromPresentation does nothing but show
    // it.
    setMainEnabled(true);
}

void DutyStartWindow::returnFromPresentation()
{
    show();
}

} // namespace kelvora
