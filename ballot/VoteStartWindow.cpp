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

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

namespace kelvora {
namespace {

QLabel* label(const QString& caption, QWidget* parent, const QRect& geometry)
{
    auto* shown = new QLabel(caption, parent);
    shown->setGeometry(geometry);
    return shown;
}

} // namespace

VoteStartWindow::VoteStartWindow(VoteRunnerServices& services, QWidget* parent)
    : QWidget(parent)
    , services_(services)
    , random_(services.seed ? services.seed() : 0)
{
    setWindowTitle(gui::fromUtf8(voteRunnerTexts::StartWindowTitle));
    setFixedSize(Width, Height);
    contents_ = new QWidget(this);
    contents_->setGeometry(rect());
    createTopRow();
    createFileGroup();
    createMusicGroup();
    createSummaryGroup();
    createPanels();

    loadingTimer_.setSingleShot(true);
    connect(&loadingTimer_, &QTimer::timeout, this, &VoteStartWindow::preparePresentation);
    gui::centreOnScreen(*this);
}

VoteStartWindow::~VoteStartWindow() = default;

void VoteStartWindow::createTopRow()
{
    auto* settings = new QPushButton(QStringLiteral("설정"), contents_);
    settings->setGeometry(10, 10, 80, 28);
    auto* quit = new QPushButton(QStringLiteral("종료"), contents_);
    quit->setGeometry(Width - 90, 10, 80, 28);
    auto* logo = label(QStringLiteral("Kelvora 2  투표하기"), contents_, QRect(100, 6, Width - 200, 40));
    logo->setAlignment(Qt::AlignCenter);
    QFont logoFont = logo->font();
    logoFont.setPixelSize(26);
    logoFont.setBold(true);
    logo->setFont(logoFont);
    auto* version = label(QStringLiteral("Kelvora 2 투표하기 모듈 v ") + gui::fromUtf8(voteRunnerTexts::Version),
                          contents_, QRect(12, Height - 52, 400, 20));
    version->setObjectName(QStringLiteral("versionLabel"));
    label(QStringLiteral("이 프로그램은 Kelvora2 프로그램 패키지의 일부입니다."), contents_,
          QRect(12, Height - 28, 400, 20));
    connect(settings, &QPushButton::clicked, this, [this] {
        settings_->show();
        settings_->raise();
    });
    connect(quit, &QPushButton::clicked, this, &VoteStartWindow::quitRequested);
}

void VoteStartWindow::createFileGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Kelvora 투표하기 파일 열기"), contents_);
    group->setGeometry(10, 54, 450, 124);
    fileBox_ = new QLineEdit(QString::fromUtf8(MediaChoice::NoPath), group);
    fileBox_->setObjectName(QStringLiteral("filePathBox"));
    fileBox_->setReadOnly(true);
    fileBox_->setGeometry(10, 26, 336, 26);
    auto* browse = new QPushButton(QStringLiteral("찾아보기"), group);
    browse->setObjectName(QStringLiteral("openFileButton"));
    browse->setGeometry(352, 26, 88, 26);
    label(QStringLiteral("투표하기 파일을 아직 만들지 않으셨거나 편집하고 싶으시다면?"), group, QRect(10, 60, 430, 20));
    auto* editor = new QPushButton(QStringLiteral("투표 편집기 실행"), group);
    editor->setGeometry(290, 86, 150, 28);
    connect(browse, &QPushButton::clicked, this, &VoteStartWindow::openFile);
    connect(editor, &QPushButton::clicked, this, &VoteStartWindow::startEditor);
}

void VoteStartWindow::createMusicGroup()
{
    auto* group = new QGroupBox(QStringLiteral("파일 상세 설정"), contents_);
    group->setGeometry(10, 186, 450, 150);
    label(QStringLiteral("배경 음악"), group, QRect(10, 28, 80, 24));
    music_ = new MediaChoiceGroup(MediaChoice::Kind::Music, services_.dialogs, group);
    music_->setObjectName(QStringLiteral("musicChoice"));
    music_->setMessageCaption(gui::fromUtf8(voteRunnerTexts::Caption));
    music_->setGeometry(90, 24, 350, 110);
}

void VoteStartWindow::createSummaryGroup()
{
    auto* group = new QGroupBox(QStringLiteral("파일 요약 정보"), contents_);
    group->setGeometry(470, 54, 292, 282);
    label(QStringLiteral("최종 수정 날짜"), group, QRect(10, 28, 90, 22));
    date_ = label(QStringLiteral("2008-01-01"), group, QRect(104, 28, 178, 22));
    date_->setObjectName(QStringLiteral("dateLabel"));
    date_->setTextFormat(Qt::PlainText);
    label(QStringLiteral("설명"), group, QRect(10, 60, 90, 22));
    description_ = new QLineEdit(QString::fromUtf8(VoteDocument::DefaultDescription), group);
    description_->setObjectName(QStringLiteral("descriptionBox"));
    description_->setReadOnly(true);
    description_->setGeometry(104, 58, 178, 26);
    label(QStringLiteral("학생수"), group, QRect(10, 98, 90, 22));
    voterCount_ = label(QStringLiteral("전체 0명"), group, QRect(104, 98, 178, 22));
    voterCount_->setObjectName(QStringLiteral("voterCount"));
    genderCounts_ = label(QStringLiteral("(남자 0명, 여자 0명)"), group, QRect(104, 122, 178, 22));
    genderCounts_->setObjectName(QStringLiteral("genderCounts"));
    leftOut_ = label(QString(), group, QRect(10, 146, 272, 40));
    leftOut_->setObjectName(QStringLiteral("leftOutLabel"));
    leftOut_->setWordWrap(true);
    label(QStringLiteral("투표 개수"), group, QRect(10, 196, 90, 22));
    itemCount_ = label(QStringLiteral("전체 0개"), group, QRect(104, 196, 178, 22));
    itemCount_->setObjectName(QStringLiteral("itemCount"));

    start_ = new QPushButton(QStringLiteral("투표 시작!"), contents_);
    start_->setObjectName(QStringLiteral("startVote"));
    start_->setGeometry(470, 346, 292, 60);
    QFont startFont = start_->font();
    startFont.setPixelSize(20);
    startFont.setBold(true);
    start_->setFont(startFont);
    start_->setEnabled(false);
    connect(start_, &QPushButton::clicked, this, &VoteStartWindow::startVote);
}

void VoteStartWindow::createPanels()
{
    settings_ = new RunnerSettingsPanel(QStringLiteral("Kelvora 투표하기 설정"), this);
    settings_->setObjectName(QStringLiteral("settingsPanel"));
    const QString settingsFile = SettingsLocation::filePath(services_.startFolder, RunnerSettings::VoteFileName);
    settings_->setSettingsFile(settingsFile);
    settings_->load(RunnerSettings::load(gui::localPath(settingsFile)));
    settings_->move((Width - settings_->width()) / 2, (Height - settings_->height()) / 2);
    settings_->hide();

    loading_ = new LoadingPanel(QStringLiteral("투표를 시작하기 위해 파일을 로드중입니다..!"), services_.startFolder,
                                this);
    loading_->setGeometry((Width - 400) / 2, (Height - 110) / 2, 400, 110);
}

void VoteStartWindow::openFile()
{
    const QString path = services_.dialogs.openFile(this,
                                                    fileRequests::toOpen(VoteFile::Filter, VoteFile::Extension, path_));
    if (!path.isEmpty())
        openPath(path);
}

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
    document_ = document;
    path_ = path;
    fileBox_->setText(path);
    music_->setChoice(document_.music);
    showSummary();
    start_->setEnabled(true);
}

void VoteStartWindow::showSummary()
{
    const VoterRoll roll = VoterRoll::of(document_.students);
    date_->setText(QString::fromStdString(document_.lastModified));
    description_->setText(QString::fromStdString(document_.description));
    description_->setCursorPosition(0);
    voterCount_->setText(QStringLiteral("전체 %1명").arg(roll.count()));
    genderCounts_->setText(QStringLiteral("(남자 %1명, 여자 %2명)").arg(roll.boys).arg(roll.girls));
    leftOut_->setText(roll.leftOut > 0
                          ? QStringLiteral("성별이 남자나 여자가 아닌 %1명은 투표하지 않습니다.").arg(roll.leftOut)
                          : QString());
    itemCount_->setText(QStringLiteral("전체 %1개").arg(VoteBounds::itemCount(document_.votes)));
}

void VoteStartWindow::startEditor()
{
    const QString program = QDir(services_.programFolder).filePath(gui::fromUtf8(voteRunnerTexts::EditorProgram));
    if (!services_.modules.start(program, services_.startFolder)) {
        showMessage(gui::fromUtf8(voteRunnerTexts::Caption), ModuleStarter::failureText(program), Dialogs::Icon::Error);
        return;
    }
    emit quitRequested();
}

void VoteStartWindow::startVote()
{
    const QString title = gui::fromUtf8(voteRunnerTexts::Title);
    const std::vector<int> empty = VoteSession::itemsWithoutAnswers(document_.votes);
    if (!empty.empty()) {
        // No key can vote on an item without answers: the class would be stuck there.
        QStringList numbers;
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
    if (!settings.soundsOff && music.custom) {
        QFile custom(QString::fromStdString(music.path));
        if (!custom.open(QIODevice::ReadOnly)) {
            showMessage(title, gui::fromUtf8(voteRunnerTexts::MissingMusic), Dialogs::Icon::Error);
            return;
        }
    }
    contents_->setEnabled(false);
    loading_->show();
    loading_->raise();
    loadingTimer_.start(services_.timing.loadingMs);
}

void VoteStartWindow::preparePresentation()
{
    const RunnerSettings settings = settings_->settings();
    auto* sounds = new RunnerSounds(RunnerSounds::Runner::Vote, services_.sounds);
    MediaChoice music = music_->choice();
    sounds->prepare(music, services_.startFolder, random_, settings.soundsOff);
    // A random pick shows in the list.
    music_->setChoice(music);
    document_.music = music;

    presentation_ = new VotePresentation(services_, document_, sounds, random_, settings.soundsOff);
    display_ = std::make_unique<PresentationDisplay>(presentation_);
    display_->setWindowTitle(gui::fromUtf8(voteRunnerTexts::Title));
    connect(display_.get(), &PresentationDisplay::closed, this, &VoteStartWindow::quitRequested);
    connect(presentation_, &VotePresentation::quitRequested, this, &VoteStartWindow::quitRequested);
    display_->enter(QSize(VotePresentation::Width, VotePresentation::Height), settings.windowMode);
    loading_->hide();
    hide();
    presentation_->begin();
}

void VoteStartWindow::showMessage(const QString& caption, const QString& message, Dialogs::Icon icon)
{
    services_.dialogs.message(this, caption, message, icon);
}

} // namespace kelvora
