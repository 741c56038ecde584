/*
 * Lets the teacher open a vote file, see its summary, choose the music and start the vote, then
 * hands over to the presentation. openPath fills document_ and, through showSummary, the labels;
 * its success is what enables the start button. startVote checks the document and the music, shows
 * the loading panel and starts a timer. When that fires, preparePresentation builds the sounds,
 * the presentation and its display, and hides this window. The quit buttons, the closing of the
 * display and a successful start of the editor all end in quitRequested.
 */
#include "ballot/VoteStartWindow.h"

#include "ballot/VotePresentation.h"
#include "ballot/VoteRunnerTexts.h"
#include "ballot/engine/VoteSession.h"
#include "ballot/engine/VoterRoll.h"
#include "ui/GuiTools.h"
#include "ui/LoadingPanel.h"

#include "core/VoteBounds.h"
#include "core/VoteFile.h"
#include "ui/FileRequests.h"
#include "ui/MediaChoiceGroup.h"
#include "ui/PresentationDisplay.h"
#include "ui/RunnerSettingsPanel.h"
#include "ui/RunnerSounds.h"
#include "ui/SettingsLocation.h"
#include "ui/StageScreenPicker.h"

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

namespace kelvora {

// Without a seed source the generator is seeded with 0. The groups are built before the layout
// that places them; createSummaryGroup also makes start_, so it must run before start_ is added to
// the grid.
VoteStartWindow::VoteStartWindow(VoteRunnerServices& services, QWidget* parent)
    : QWidget(parent)
    , services_(services)
    , random_(services.seed ? services.seed() : 0)
{
    setWindowTitle(gui::fromUtf8(voteRunnerTexts::StartWindowTitle));
    setFixedSize(Width, Height);
    contents_ = new QWidget(this);
    QLayout* topRow = createTopRow();
    QGroupBox* fileGroup = createFileGroup();
    QGroupBox* musicGroup = createMusicGroup();
    QLayout* footer = createFooter();
    QGroupBox* summaryGroup = createSummaryGroup();
    // The file over its music on the left, the summary beside them, both ending on one line;
    // under them the version lines and the start button.
    auto* layout = new QGridLayout(contents_);
    layout->setContentsMargins(10, 6, 10, 8);
    layout->setSpacing(8);
    layout->addLayout(topRow, 0, 0, 1, 2);
    layout->addWidget(fileGroup, 1, 0);
    layout->addWidget(musicGroup, 2, 0);
    layout->addLayout(footer, 3, 0, Qt::AlignBottom);
    layout->addWidget(summaryGroup, 1, 1, 2, 1);
    layout->addWidget(start_, 3, 1);
    layout->setColumnMinimumWidth(0, 450);
    layout->setColumnStretch(1, 1);
    // Spare height goes to the music row and spare width to the summary column, while the left
    // column keeps at least 450 pixels.
    layout->setRowStretch(2, 1);
    // The settings and loading panels show centred over the contents, in the same cell.
    auto* whole = new QGridLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->addWidget(contents_, 0, 0);
    // Added after contents_, the panels are later siblings and so are stacked above it.
    createPanels(*whole);

    loadingTimer_.setSingleShot(true);
    connect(&loadingTimer_, &QTimer::timeout, this, &VoteStartWindow::preparePresentation);
    gui::centreOnScreen(*this);
}

// Defined here, where PresentationDisplay is a complete type, as deleting the object held by
// display_ requires.
VoteStartWindow::~VoteStartWindow() = default;

// The settings button shows a panel that createPanels makes only later. The lambda reads settings_
// at the click, so the pointer needn't be set while this row is being built.
QLayout* VoteStartWindow::createTopRow()
{
    auto* settings = new QPushButton(QStringLiteral("설정"), contents_);
    settings->setMinimumSize(80, 28);
    auto* quit = new QPushButton(QStringLiteral("종료"), contents_);
    quit->setMinimumSize(80, 28);
    auto* logo = gui::plainLabel(QStringLiteral("Kelvora 2  투표하기"), contents_);
    logo->setAlignment(Qt::AlignCenter);
    QFont logoFont = logo->font();
    logoFont.setPixelSize(26);
    logoFont.setBold(true);
    logo->setFont(logoFont);
    connect(settings, &QPushButton::clicked, this, [this] {
        settings_->show();
        settings_->raise();
    });
    connect(quit, &QPushButton::clicked, this, &VoteStartWindow::quitRequested);
    auto* row = new QHBoxLayout;
    row->addWidget(settings, 0, Qt::AlignTop);
    row->addWidget(logo, 1);
    row->addWidget(quit, 0, Qt::AlignTop);
    return row;
}

QLayout* VoteStartWindow::createFooter()
{
    auto* version = gui::plainLabel(
        QStringLiteral("Kelvora 2 투표하기 모듈 v ") + gui::fromUtf8(voteRunnerTexts::Version), contents_);
    version->setObjectName(QStringLiteral("versionLabel"));
    auto* footer = new QVBoxLayout;
    footer->setContentsMargins(2, 0, 0, 0);
    footer->setSpacing(6);
    footer->addWidget(version);
    footer->addWidget(
        gui::plainLabel(QStringLiteral("이 프로그램은 Kelvora2 프로그램 패키지의 일부입니다."), contents_));
    return footer;
}

// The path box is read-only and gets its text from openPath after a successful load, so typing
// can't make it differ from the loaded file. Until then it shows the NoPath text.
QGroupBox* VoteStartWindow::createFileGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Kelvora 투표하기 파일 열기"), contents_);
    fileBox_ = new QLineEdit(QString::fromUtf8(MediaChoice::NoPath), group);
    fileBox_->setObjectName(QStringLiteral("filePathBox"));
    fileBox_->setReadOnly(true);
    fileBox_->setMinimumHeight(26);
    auto* browse = new QPushButton(QStringLiteral("찾아보기"), group);
    browse->setObjectName(QStringLiteral("openFileButton"));
    browse->setMinimumSize(88, 26);
    auto* question = gui::plainLabel(QStringLiteral("투표하기 파일을 아직 만들지 않으셨거나 편집하고 싶으시다면?"),
                                     group);
    auto* editor = new QPushButton(QStringLiteral("투표 편집기 실행"), group);
    editor->setMinimumSize(150, 28);
    connect(browse, &QPushButton::clicked, this, &VoteStartWindow::openFile);
    connect(editor, &QPushButton::clicked, this, &VoteStartWindow::startEditor);
    auto* layout = new QGridLayout(group);
    layout->addWidget(fileBox_, 0, 0);
    layout->addWidget(browse, 0, 1);
    layout->addWidget(question, 1, 0, 1, 2);
    layout->addWidget(editor, 2, 0, 1, 2, Qt::AlignRight);
    return group;
}

// music_ holds the working choice: openPath sets it from the file, and startVote and
// preparePresentation read it back, so a change the teacher makes here counts for the vote about
// to start.
QGroupBox* VoteStartWindow::createMusicGroup()
{
    auto* group = new QGroupBox(QStringLiteral("파일 상세 설정"), contents_);
    auto* caption = gui::plainLabel(QStringLiteral("배경 음악"), group);
    caption->setMinimumWidth(72);
    music_ = new MediaChoiceGroup(MediaChoice::Kind::Music, services_.dialogs, group);
    music_->setObjectName(QStringLiteral("musicChoice"));
    music_->setMessageCaption(gui::fromUtf8(voteRunnerTexts::Caption));
    auto* layout = new QGridLayout(group);
    layout->addWidget(caption, 0, 0, Qt::AlignTop);
    layout->addWidget(music_, 0, 1);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(1, 1);
    return group;
}

// Besides the group it creates start_, which is a child of contents_ and gets its own cell from
// the constructor. The values set here stand until openPath first succeeds.
QGroupBox* VoteStartWindow::createSummaryGroup()
{
    auto* group = new QGroupBox(QStringLiteral("파일 요약 정보"), contents_);
    auto* grid = new QGridLayout(group);
    grid->setVerticalSpacing(8);
    grid->setColumnMinimumWidth(0, 90);
    grid->setColumnStretch(1, 1);
    // Puts a widget into one row and, unless told otherwise, one column; the notice about students
    // left out takes both columns.
    const auto add = [grid](QWidget* shown, int row, int column, int columns = 1) {
        grid->addWidget(shown, row, column, 1, columns);
        return shown;
    };
    add(gui::plainLabel(QStringLiteral("최종 수정 날짜"), group), 0, 0);
    date_ = gui::plainLabel(QStringLiteral("2008-01-01"), group);
    date_->setObjectName(QStringLiteral("dateLabel"));
    add(date_, 0, 1);
    add(gui::plainLabel(QStringLiteral("설명"), group), 1, 0);
    description_ = new QLineEdit(QString::fromUtf8(VoteDocument::DefaultDescription), group);
    description_->setObjectName(QStringLiteral("descriptionBox"));
    description_->setReadOnly(true);
    description_->setMinimumHeight(26);
    add(description_, 1, 1);
    add(gui::plainLabel(QStringLiteral("학생수"), group), 2, 0);
    voterCount_ = gui::plainLabel(QStringLiteral("전체 0명"), group);
    voterCount_->setObjectName(QStringLiteral("voterCount"));
    add(voterCount_, 2, 1);
    genderCounts_ = gui::plainLabel(QStringLiteral("(남자 0명, 여자 0명)"), group);
    genderCounts_->setObjectName(QStringLiteral("genderCounts"));
    add(genderCounts_, 3, 1);
    // Room for two lines, so the counts below stay put when it speaks.
    leftOut_ = gui::plainLabel(QString(), group);
    leftOut_->setObjectName(QStringLiteral("leftOutLabel"));
    leftOut_->setWordWrap(true);
    leftOut_->setMinimumHeight(2 * leftOut_->fontMetrics().lineSpacing());
    add(leftOut_, 4, 0, 2);
    add(gui::plainLabel(QStringLiteral("투표 개수"), group), 5, 0);
    itemCount_ = gui::plainLabel(QStringLiteral("전체 0개"), group);
    itemCount_->setObjectName(QStringLiteral("itemCount"));
    add(itemCount_, 5, 1);
    // The empty row 6 takes the spare height, which keeps the rows above together at the top.
    grid->setRowStretch(6, 1);

    start_ = new QPushButton(QStringLiteral("투표 시작!"), contents_);
    start_->setObjectName(QStringLiteral("startVote"));
    start_->setFixedHeight(60);
    QFont startFont = start_->font();
    startFont.setPixelSize(20);
    startFont.setBold(true);
    start_->setFont(startFont);
    // Stays off until openPath has loaded a file, so a click can't start a vote on the initial
    // document.
    start_->setEnabled(false);
    connect(start_, &QPushButton::clicked, this, &VoteStartWindow::startVote);
    return group;
}

// Both panels are children of the window and not of contents_, so disabling contents_ leaves the
// loading panel enabled. The stage screen picker has a settings file of its own, which
// preparePresentation later hands to the display as well.
void VoteStartWindow::createPanels(QGridLayout& whole)
{
    settings_ = new RunnerSettingsPanel(QStringLiteral("Kelvora 투표하기 설정"), this);
    settings_->setObjectName(QStringLiteral("settingsPanel"));
    const QString settingsFile = SettingsLocation::filePath(services_.startFolder, RunnerSettings::VoteFileName);
    settings_->setSettingsFile(settingsFile);
    settings_->load(RunnerSettings::load(gui::localPath(settingsFile)));
    settings_->stageScreen()->setSettingsFile(SettingsLocation::stageScreenFile(services_.startFolder));
    settings_->stageScreen()->load();
    settings_->hide();
    whole.addWidget(settings_, 0, 0, Qt::AlignCenter);

    loading_ = new LoadingPanel(QStringLiteral("투표를 시작하기 위해 파일을 로드중입니다..!"), services_.startFolder,
                                this);
    loading_->setFixedSize(400, 110);
    whole.addWidget(loading_, 0, 0, Qt::AlignCenter);
}

void VoteStartWindow::openFile()
{
    const QString path = services_.dialogs.openFile(this,
                                                    fileRequests::toOpen(VoteFile::Filter, VoteFile::Extension, path_));
    // An empty path means that no file was chosen, and the loaded vote stays.
    if (!path.isEmpty())
        openPath(path);
}

// Works on a copy, so a failed load can't leave document_ half changed. Messages are shown either
// way: as warnings when the file opened and loading goes on, as errors when it did not.
void VoteStartWindow::openPath(const QString& path)
{
    // The reader leaves what a file lacks as it was, so it reads into what is loaded.
    VoteDocument document = document_;
    const SectionReadResult result = VoteFile::load(gui::localPath(path), document, VoteFile::Reader::Runner);
    for (const std::string& message : result.messages)
        showMessage(gui::fromUtf8(voteRunnerTexts::Caption), QString::fromStdString(message),
                    result.opened ? Dialogs::Icon::Warning : Dialogs::Icon::Error);
    // A file that cannot be opened leaves the loaded vote, its path and the start as they
    // were: the teacher can still start the vote opened before.
    if (!result.opened)
        return;
    // From here the document, path, box, music choice and summary change together; keep them so,
    // because the teacher judges by the summary what startVote will run.
    document_ = document;
    path_ = path;
    fileBox_->setText(path);
    music_->setChoice(document_.music);
    showSummary();
    start_->setEnabled(true);
}

// Voters are counted from the roll and not from the student list, since the roll sets aside
// students whose gender is neither of the two. With 2 set aside the notice names 2; with 0 the
// label is emptied, which also clears the notice of a file opened before.
void VoteStartWindow::showSummary()
{
    const VoterRoll roll = VoterRoll::of(document_.students);
    date_->setText(QString::fromStdString(document_.lastModified));
    description_->setText(QString::fromStdString(document_.description));
    // setText leaves the cursor at the end, which would show the tail of a long description;
    // position 0 shows its beginning.
    description_->setCursorPosition(0);
    voterCount_->setText(QStringLiteral("전체 %1명").arg(roll.count()));
    genderCounts_->setText(QStringLiteral("(남자 %1명, 여자 %2명)").arg(roll.boys).arg(roll.girls));
    leftOut_->setText(roll.leftOut > 0
                          ? QStringLiteral("성별이 남자나 여자가 아닌 %1명은 투표하지 않습니다.").arg(roll.leftOut)
                          : QString());
    itemCount_->setText(QStringLiteral("전체 %1개").arg(VoteBounds::itemCount(document_.votes)));
}

// Looks for the editor in programFolder and passes startFolder along. The runner asks to quit only
// once the start has succeeded; after a failure the window stays open with the loaded vote.
void VoteStartWindow::startEditor()
{
    const QString program = QDir(services_.programFolder).filePath(gui::fromUtf8(voteRunnerTexts::EditorProgram));
    if (!services_.modules.start(program, services_.startFolder)) {
        showMessage(gui::fromUtf8(voteRunnerTexts::Caption), ModuleStarter::failureText(program), Dialogs::Icon::Error);
        return;
    }
    emit quitRequested();
}

// Makes the checks that can refuse a vote while the window is still usable, then only begins the
// wait; the presentation is built when loadingTimer_ fires.
void VoteStartWindow::startVote()
{
    const QString title = gui::fromUtf8(voteRunnerTexts::Title);
    const std::vector<int> empty = VoteSession::itemsWithoutAnswers(document_.votes);
    if (!empty.empty()) {
        // No key can vote on an item without answers: the class would be stuck there.
        QStringList numbers;
        // If items 2 and 5 have no answers, the message begins "2, 5번째 투표에 답이 없어서".
        for (const int item : empty)
            numbers << QString::number(item);
        showMessage(title,
                    QStringLiteral("%1번째 투표에 답이 없어서 투표를 시작할 수 없습니다.\n"
                                   "투표 편집기에서 답을 넣어 주세요.")
                        .arg(numbers.join(QStringLiteral(", "))),
                    Dialogs::Icon::Error);
        return;
    }
    const RunnerSettings settings = settings_->settings();
    const MediaChoice music = music_->choice();
    // With sounds off a custom file isn't needed, so a missing one doesn't stop the vote.
    // Otherwise it is opened just to see that it can be read, and closes when custom goes out of
    // scope.
    if (!settings.soundsOff && music.custom) {
        QFile custom(QString::fromStdString(music.path));
        if (!custom.open(QIODevice::ReadOnly)) {
            showMessage(title, gui::fromUtf8(voteRunnerTexts::MissingMusic), Dialogs::Icon::Error);
            return;
        }
    }
    // Keeps the teacher from pressing start again or opening another file during the wait.
    contents_->setEnabled(false);
    loading_->show();
    loading_->raise();
    // Returning to the event loop lets the loading panel be painted before preparePresentation
    // occupies the thread.
    loadingTimer_.start(services_.timing.loadingMs);
}

void VoteStartWindow::preparePresentation()
{
    const RunnerSettings settings = settings_->settings();
    // Has no parent yet; the VotePresentation constructor adopts it below.
    auto* sounds = new RunnerSounds(RunnerSounds::Runner::Vote, services_.sounds);
    MediaChoice music = music_->choice();
    // May change music, so the list and document_ take its value only after this call.
    sounds->prepare(music, services_.startFolder, random_, settings.soundsOff);
    // A random pick shows in the list.
    music_->setChoice(music);
    document_.music = music;

    // Copies document_, so the final music choice must already be in it.
    presentation_ = new VotePresentation(services_, document_, sounds, random_, settings.soundsOff);
    display_ = std::make_unique<PresentationDisplay>(presentation_);
    display_->setWindowTitle(gui::fromUtf8(voteRunnerTexts::Title));
    display_->setTeacherWindow(this);
    display_->setScreenSettingFile(settings_->stageScreen()->settingsFile());
    display_->setPresenterStage(presentation_);
    connect(display_.get(), &PresentationDisplay::closed, this, &VoteStartWindow::quitRequested);
    connect(presentation_, &VotePresentation::quitRequested, this, &VoteStartWindow::quitRequested);
    display_->enter(QSize(VotePresentation::Width, VotePresentation::Height), settings.windowMode);
    loading_->hide();
    // Hidden and not destroyed, because the presentation goes on using random_ by reference.
    hide();
    // Called after enter, so that the intro delay runs from when the display is up and isn't used
    // up by the loading.
    presentation_->begin();
}

void VoteStartWindow::showMessage(const QString& caption, const QString& message, Dialogs::Icon icon)
{
    services_.dialogs.message(this, caption, message, icon);
}

} // namespace kelvora
