/*
 * Runs a vote from the intro to the result as a state machine driven by timers, key signals and
 * the presenter's remote, with phase_ as the current step. begin starts the delay that opens the
 * intro; startVoting closes it and starts the nextVoter_ timer. A voter then passes through
 * Calling, Voting and Thanks, and the same timer fetches the next one. When the session has no
 * further voter, endVoting shrinks the stage and shows the end panel. The votes live in session_,
 * which startVoting replaces with a fresh object.
 */
#include "ballot/VotePresentation.h"

#include "ballot/IntroPanel.h"
#include "ballot/VoteRunnerTexts.h"
#include "ballot/VoterCallPanel.h"
#include "ballot/VotingPanel.h"
#include "ballot/engine/PanelGrowth.h"

#include "core/VoteBounds.h"
#include "ui/ClockLabel.h"
#include "ui/DateLabel.h"
#include "ui/RunnerSounds.h"
#include "ui/SettingsLocation.h"
#include "ui/StudentTableModel.h"
#include "ui/VoteEndPanel.h"
#include "ui/VoteResultScreen.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

#include <algorithm>

namespace kelvora {
namespace {

QLabel* label(const QString& text, QWidget* parent, const QRect& geometry, int pixels, bool bold = false)
{
    auto* shown = new QLabel(text, parent);
    shown->setGeometry(geometry);
    QFont font = shown->font();
    font.setPixelSize(pixels);
    font.setBold(bold);
    shown->setFont(font);
    return shown;
}

// Changes one role in a copy of the widget's palette and keeps the others. On a child widget a
// Window colour shows only with setAutoFillBackground, so the two go together.
void colour(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

} // namespace

// sounds must not be null: it becomes a child here and is deleted with the presentation. services
// and random are kept by reference and must outlive this object, while document is copied, so
// later changes to the caller's document don't reach the running vote.
VotePresentation::VotePresentation(VoteRunnerServices& services, const VoteDocument& document, RunnerSounds* sounds,
                                   RunnerRandom& random, bool soundsOff, QWidget* parent)
    : QWidget(parent)
    , services_(services)
    , document_(document)
    , voters_(VoterRoll::of(document.students))
    , sounds_(sounds)
    , random_(random)
    , soundsOff_(soundsOff)
    , testFill_(TestFillCode::load(
          QFile::encodeName(SettingsLocation::filePath(services.startFolder, TestFillCode::FileName)).toStdString()))
{
    sounds_->setParent(this);
    setObjectName(QStringLiteral("votePresentation"));
    resize(Width, Height);
    setAutoFillBackground(true);
    colour(this, QPalette::Window, QColor(232, 238, 248));
    createTopBar();
    createStage();

    introDelay_.setSingleShot(true);
    nextVoter_.setSingleShot(true);
    introAnimation_.setInterval(services_.timing.animationStepMs);
    stageAnimation_.setInterval(services_.timing.animationStepMs);
    focus_.setInterval(services_.timing.focusMs);
    connect(&introDelay_, &QTimer::timeout, this, &VotePresentation::openIntro);
    connect(&introAnimation_, &QTimer::timeout, this, &VotePresentation::stepIntro);
    connect(&nextVoter_, &QTimer::timeout, this, &VotePresentation::nextVoter);
    connect(&stageAnimation_, &QTimer::timeout, this, &VotePresentation::stepStageClosing);
    connect(&focus_, &QTimer::timeout, this, &VotePresentation::keepFocus);
    // Comes last because it writes to the bar, labels and panels made by createTopBar and
    // createStage.
    reset();
}

// An override cursor belongs to the whole application, so a presentation closed in mid-vote must
// take its blank one off again.
VotePresentation::~VotePresentation()
{
    showPointer();
}

void VotePresentation::createTopBar()
{
    auto* bar = new QWidget(this);
    bar->setGeometry(0, 0, Width, 32);
    bar->setAutoFillBackground(true);
    colour(bar, QPalette::Window, QColor(40, 60, 100));
    date_ = new DateLabel(bar);
    date_->setGeometry(10, 4, 200, 24);
    auto* name = label(QString::fromUtf8(voteRunnerTexts::Title), bar, QRect(250, 4, 300, 24), 15, true);
    name->setAlignment(Qt::AlignCenter);
    auto* clock = new ClockLabel(bar);
    clock->setGeometry(Width - 200, 4, 110, 24);
    auto* quit = new QPushButton(QStringLiteral("종료"), bar);
    // The button can still be clicked, but it can't take the keyboard from the voter.
    quit->setFocusPolicy(Qt::NoFocus);
    quit->setGeometry(Width - 80, 3, 72, 26);
    for (QLabel* shown : {static_cast<QLabel*>(date_), name, static_cast<QLabel*>(clock)})
        colour(shown, QPalette::WindowText, Qt::white);
    connect(quit, &QPushButton::clicked, this, &VotePresentation::quitRequested);
}

void VotePresentation::createStage()
{
    stage_ = new QWidget(this);
    stage_->setObjectName(QStringLiteral("mainStage"));
    stage_->setGeometry(0, StageTop, Width, StageHeight);

    title_ = label(QString(), stage_, QRect(10, 6, Width - 20, 50), 30, true);
    title_->setObjectName(QStringLiteral("titleLabel"));
    title_->setTextFormat(Qt::PlainText);
    title_->setAlignment(Qt::AlignCenter);
    colour(title_, QPalette::WindowText, QColor(220, 0, 0));

    label(QStringLiteral("학생 목록"), stage_, QRect(12, 62, 200, 22), 15, true);
    students_ = new QTableView(stage_);
    students_->setObjectName(QStringLiteral("studentTable"));
    students_->setGeometry(10, 86, 366, 380);
    students_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    students_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    students_->setSelectionBehavior(QAbstractItemView::SelectRows);
    students_->setFocusPolicy(Qt::NoFocus);
    students_->verticalHeader()->hide();
    studentModel_ = new StudentTableModel(document_.students, this);
    students_->setModel(studentModel_);
    // The widths add up to 346 of the view's 366 pixels, leaving 20 for the frame and a vertical
    // scroll bar; the horizontal one is off.
    const int widths[] = {33, 33, 90, 40, 150};
    for (int column = 0; column < 5; ++column)
        students_->setColumnWidth(column, widths[column]);

    voting_ = new VotingPanel(stage_);
    voting_->setGeometry(388, 62, 402, 400);

    progress_ = new QProgressBar(stage_);
    progress_->setObjectName(QStringLiteral("voterProgress"));
    progress_->setTextVisible(false);
    progress_->setGeometry(388, 470, 402, 18);
    status_ = label(QString(), stage_, QRect(388, 490, 402, 20), 14, true);
    status_->setObjectName(QStringLiteral("statusLabel"));
    status_->setAlignment(Qt::AlignCenter);
    hint_ = label(QStringLiteral("키보드의 숫자 버튼을 이용해 주세요!"), stage_, QRect(10, 474, 366, 40), 15, true);
    hint_->setObjectName(QStringLiteral("hintLabel"));

    // This panel and those below are children of the presentation and not of stage_, so they
    // aren't clipped while stage_ shrinks.
    thanks_ = new QFrame(this);
    thanks_->setObjectName(QStringLiteral("thanksPanel"));
    static_cast<QFrame*>(thanks_)->setFrameShape(QFrame::Panel);
    thanks_->setAutoFillBackground(true);
    thanks_->setGeometry(200, 200, 400, 160);
    label(QStringLiteral("투표에 참여해 주셔서 감사합니다~!"), thanks_, QRect(10, 36, 380, 34), 20, true)
        ->setAlignment(Qt::AlignCenter);
    label(QStringLiteral("투표가 모두 끝날 때까지 조금만 기다려 주세요! ^^"), thanks_, QRect(10, 86, 380, 30), 15)
        ->setAlignment(Qt::AlignCenter);
    thanks_->hide();

    call_ = new VoterCallPanel(this);
    call_->move((Width - call_->width()) / 2, 150);
    call_->hide();
    connect(call_, &VoterCallPanel::entered, this, &VotePresentation::enterVoting);
    connect(call_, &VoterCallPanel::keyTyped, this, &VotePresentation::checkTestFill);
    connect(voting_, &VotingPanel::keyPressed, this, &VotePresentation::vote);

    intro_ = new IntroPanel(this);
    intro_->setGeometry((Width - IntroPanel::Width) / 2, 47, IntroPanel::Width, 0);
    intro_->hide();
    connect(intro_, &IntroPanel::startRequested, this, &VotePresentation::startVoting);

    end_ = new VoteEndPanel(services_.dialogs, services_.dates, this);
    end_->move((Width - VoteEndPanel::Width) / 2, 140);
    // Captures this and not the session, because startVoting replaces the object; the votes are
    // read when the source is called.
    end_->setResultSource([this] {
        VoteResult result;
        result.votes = session_->votes();
        result.tallies = session_->tallies();
        return result;
    });
    end_->hide();
    connect(end_, &VoteEndPanel::revealRequested, this, &VotePresentation::revealResult);

    result_ = new VoteResultScreen(this, services_.revealTiming);
}

void VotePresentation::reset()
{
    session_ = std::make_unique<VoteSession>(document_.votes, voters_);
    const int voters = session_->voterCount();
    // A QProgressBar with the range 0 to 0 shows a busy animation, so an empty roll gets 0 to 1.
    progress_->setRange(0, std::max(voters, 1));
    progress_->setValue(0);
    status_->setText(QStringLiteral("0 / %1 투표 시작!").arg(voters));
    title_->setText(QStringLiteral("투표를 시작합니다!"));
    voting_->reset(session_->itemCount());
    intro_->setItemCount(session_->itemCount());
    hint_->show();
    voting_->setTakingKeys(false);
    call_->hide();
    intro_->resize(IntroPanel::Width, 0);
    date_->showDate(services_.dates.today());
}

void VotePresentation::begin()
{
    // random_ is shared with the start window, which passes it to the music preparation; a fresh
    // seed restarts its sequence for the vote.
    if (services_.seed)
        random_.seed(services_.seed());
    introDelay_.start(services_.timing.introDelayMs);
}

// The result screen gets the press first. Otherwise the phase decides, and Waiting, Voting and
// Thanks fall to the default, so the remote can't cut a voter short. False means that the press
// had no use here.
bool VotePresentation::presenterNext()
{
    if (result_->presenterNext())
        return true;
    switch (phase_) {
    case Phase::Intro:
        if (introClosing_)
            return false;
        startVoting();
        return true;
    case Phase::Calling:
        enterVoting();
        return true;
    case Phase::Ended:
        if (!result_->isHidden())
            return false;
        revealResult();
        return true;
    default:
        return false;
    }
}

bool VotePresentation::readsKey(const QKeyEvent& event) const
{
    // Enter on the call panel also ends the typed test code.
    return phase_ == Phase::Calling && (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter);
}

QWidget* VotePresentation::keyReceiver() const
{
    if (phase_ == Phase::Calling)
        return call_;
    if (phase_ == Phase::Voting)
        return voting_;
    return nullptr;
}

void VotePresentation::openIntro()
{
    phase_ = Phase::Intro;
    introClosing_ = false;
    intro_->show();
    intro_->raise();
    introAnimation_.start();
    sounds_->startMusic();
    sounds_->playEffect(QStringLiteral("winopen.wav"));
    sounds_->playEffect(QStringLiteral("start.wav"));
}

// Serves both directions, one timer tick at a time. The height itself is the animation's state, so
// closing may begin from a half-open panel. Opening stops at IntroOpen and closing at 0, where the
// panel is also hidden.
void VotePresentation::stepIntro()
{
    const int height = intro_->height();
    const int next = introClosing_ ? PanelGrowth::closing(height, PanelGrowth::IntroHalf)
                                   : PanelGrowth::opening(height, PanelGrowth::IntroHalf, PanelGrowth::IntroOpen);
    intro_->resize(IntroPanel::Width, next);
    if (introClosing_ && next == 0) {
        intro_->hide();
        introAnimation_.stop();
    } else if (!introClosing_ && next == PanelGrowth::IntroOpen) {
        introAnimation_.stop();
    }
}

// Reached from the button and from the remote. phase_ stays Intro until the first voter is called,
// so introClosing_ is what drops a second press during that wait.
void VotePresentation::startVoting()
{
    if (phase_ != Phase::Intro || introClosing_)
        return;
    session_ = std::make_unique<VoteSession>(document_.votes, voters_);
    introClosing_ = true;
    introAnimation_.start();
    // Override cursors stack, so pointerHidden_ keeps this to a single entry that one restore
    // removes.
    if (!pointerHidden_) {
        QGuiApplication::setOverrideCursor(Qt::BlankCursor);
        pointerHidden_ = true;
    }
    sounds_->playEffect(QStringLiteral("winopen.wav"));
    nextVoter_.start(services_.timing.nextVoterMs);
}

// Runs after the intro and after each thank-you. Voter 3 of 25 sets the bar to 3 and the text to
// "3 / 25 진행중", so the bar is full as soon as the last voter is called, before that voter has
// voted.
void VotePresentation::nextVoter()
{
    thanks_->hide();
    const bool called = session_->nextVoter();
    const int k = session_->voterNumber();
    const int voters = session_->voterCount();
    // QProgressBar ignores a value above its maximum; the clamp shows a full bar instead.
    progress_->setValue(std::min(k, progress_->maximum()));
    status_->setText(QStringLiteral("%1 / %2 진행중").arg(k).arg(voters));
    if (!called) {
        endVoting();
        return;
    }
    const QString name = QString::fromStdString(session_->voterName(k));
    title_->setText(name + QStringLiteral(" 차례입니다."));
    call_->call(name, QString::fromStdString(session_->voterName(k + 1)), k == voters);
    const int item = session_->currentItem();
    voting_->showItem(document_.votes, item, session_->itemCount(), VoteBounds::answerCount(document_.votes, item));
    phase_ = Phase::Calling;
    call_->show();
    call_->raise();
    call_->setFocus();
    focus_.start();
}

// The call panel's signal and the remote can both lead here for one voter; the phase check lets
// only the first through.
void VotePresentation::enterVoting()
{
    if (phase_ != Phase::Calling)
        return;
    call_->hide();
    phase_ = Phase::Voting;
    voting_->setTakingKeys(true);
    voting_->setFocus();
}

// Compares the text the call panel reports with the code that testFill_ loaded. On a match it
// clears that text and has the session fill in votes using random_; phase_ isn't changed here.
void VotePresentation::checkTestFill(const QString& typedBefore)
{
    if (!testFill_.matches(typedBefore.toStdString()))
        return;
    call_->clearTyped();
    session_->fillTestVotes(random_);
}

// The session decides what the key means. An ignored key changes nothing on screen and NextItem
// only shows another item, so VoterDone alone reaches the steps after the switch.
void VotePresentation::vote(char key)
{
    if (phase_ != Phase::Voting)
        return;
    switch (session_->press(key)) {
    case VoteSession::Key::Ignored:
        return;
    case VoteSession::Key::NextItem: {
        const int item = session_->currentItem();
        voting_->showItem(document_.votes, item, session_->itemCount(), VoteBounds::answerCount(document_.votes, item));
        return;
    }
    case VoteSession::Key::VoterDone:
        break;
    }
    // Key taking and the focus timer stop before the thanks appear, so the pause doesn't collect
    // votes; the nextVoter_ timer ends it.
    voting_->setTakingKeys(false);
    phase_ = Phase::Thanks;
    focus_.stop();
    thanks_->show();
    thanks_->raise();
    sounds_->playEffect(QStringLiteral("elect_ok.wav"));
    nextVoter_.start(services_.timing.nextVoterMs);
}

void VotePresentation::endVoting()
{
    phase_ = Phase::Ended;
    focus_.stop();
    call_->hide();
    voting_->setTakingKeys(false);
    stageAnimation_.start();
    end_->show();
    end_->raise();
    showPointer();
    sounds_->playEffect(QStringLiteral("winopen.wav"));
}

void VotePresentation::stepStageClosing()
{
    const int next = PanelGrowth::closing(stage_->height(), PanelGrowth::StageHalf);
    stage_->resize(Width, next);
    if (next == 0) {
        stage_->hide();
        stageAnimation_.stop();
    }
}

// Gives the keyboard back if another widget has taken it since the last tick. A null receiver
// means that nobody is voting, and focus is left alone.
void VotePresentation::keepFocus()
{
    if (QWidget* receiver = keyReceiver(); receiver && !receiver->hasFocus())
        receiver->setFocus();
}

// Restores the cursor at most once for each time it was hidden, so endVoting and the destructor
// can both call it.
void VotePresentation::showPointer()
{
    if (!pointerHidden_)
        return;
    QGuiApplication::restoreOverrideCursor();
    pointerHidden_ = false;
}

void VotePresentation::revealResult()
{
    VoteResultScreen::Content content;
    content.votes = session_->votes();
    content.tallies = session_->tallies();
    // The scale is the number of voters and not the highest tally: 10 votes among 25 voters are
    // set against 25.
    content.barMaximum = session_->voterCount();
    result_->open(content, end_->mode(), VoteResultScreen::Sounds::of(*sounds_), soundsOff_);
}

} // namespace kelvora
