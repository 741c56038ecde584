/*
 * Plays a prepared run in front of the class and turns the stage's buttons and the presenter's
 * presses into steps or signals. start loads the media, fills the stage and starts the music;
 * after that one timer drives either the reveal or the pick-one spin, chosen by the run's mode.
 * Ticks and presses during a reveal meet in onRevealEvent, which plays the sounds and ends the
 * reveal. Saving, printing, exporting and quitting are passed on as signals. The run is kept by
 * pointer and its picks are changed here, so it must outlive the show, as must the services and
 * the generator.
 */
#include "groupdraw/GroupPresentation.h"

#include "groupdraw/GroupStage.h"
#include "groupdraw/GroupStageDonePanel.h"

#include "core/StudentList.h"
#include "ui/BuiltInMedia.h"
#include "ui/PresentationDisplay.h"
#include "ui/RunnerSounds.h"

#include <QPushButton>

#include <algorithm>

namespace kelvora {
namespace {

const QString Opening = QStringLiteral("winopen.wav");
const QString Ending = QStringLiteral("end.mp3");
const QString CardLanded = QStringLiteral("autorand_ok.wav");
const QString AllLanded = QStringLiteral("randall_ok.wav");

// The spin changes the name this many times, slowing down over its last changes.
int spinChanges(int speed)
{
    return 10 + 2 * speed;
}

constexpr int SlowingChanges = 8;

} // namespace

// reveal_ is built from *stage_, which works because the class declares stage_ before it: members
// are initialised in declaration order, not in the order written here.
GroupPresentation::GroupPresentation(const GroupRunnerServices& services, RunnerRandom& random, QObject* parent)
    : QObject(parent)
    , services_(services)
    , random_(random)
    , stage_(new GroupStage)
    , display_(new PresentationDisplay(stage_))
    , sounds_(new RunnerSounds(RunnerSounds::Runner::GroupDraw, services.sounds, this))
    , reveal_(*stage_, random)
{
    display_->setWindowTitle(QStringLiteral("Kelvora 모둠 정하기"));
    display_->setPresenterStage(this);
    tick_.setInterval(services.timings.tickMs);
    connect(&tick_, &QTimer::timeout, this, &GroupPresentation::onTick);
    connectStage();
}

GroupPresentation::~GroupPresentation()
{
    // The display was created without a parent, so it must be deleted here; the sounds have this
    // object as parent and go with it.
    delete display_;
}

void GroupPresentation::connectStage()
{
    GroupStageDonePanel* done = stage_->donePanel();
    connect(done->saveButton(), &QPushButton::clicked, this, &GroupPresentation::saveRequested);
    connect(done->printButton(), &QPushButton::clicked, this, &GroupPresentation::printRequested);
    connect(done->csvButton(), &QPushButton::clicked, this, &GroupPresentation::csvRequested);
    connect(done->pictureButton(), &QPushButton::clicked, this, &GroupPresentation::pictureRequested);
    connect(done->startScreenButton(), &QPushButton::clicked, this, &GroupPresentation::backToStart);
    connect(stage_->pickButton(), &QPushButton::clicked, this, &GroupPresentation::startSpin);
    connect(stage_->quitButton(), &QPushButton::clicked, this, &GroupPresentation::quitRequested);
    connect(display_, &PresentationDisplay::closed, this, &GroupPresentation::quitRequested);
}

void GroupPresentation::start(GroupRun& run)
{
    // A spin or music left from an earlier run must end before run_ changes, as the tick reads
    // run_.
    stopEverything();
    run_ = &run;
    // The picture draws first, then the music, from the same generator.
    preparePicture();
    sounds_->prepare(run.document.music, services_.startFolder, random_, run.settings.soundsOff);
    setUpStage();
    display_->enter(QSize(GroupStage::Width, GroupStage::Height), run.settings.windowMode);
    // Reseeded after the media have drawn, so the reveal and the spins start from a fresh seed
    // whatever those draws used up.
    random_.seed(services_.seed());
    sounds_->startMusic();
    playEffect(Opening);
    if (run.mode != GroupRun::Mode::PickOne) {
        reveal_.begin(run.mode, run.style, run.speed);
        tick_.start();
    }
}

void GroupPresentation::preparePicture()
{
    const auto resolved = run_->document.picture.resolve(MediaChoice::Kind::Picture, std::string(), random_);
    // Stays null when nothing resolves or the load fails, and is handed to the stage even so, in
    // place of the earlier run's picture.
    QPixmap picture;
    if (resolved) {
        const QString file = QString::fromStdString(*resolved);
        picture.load(run_->document.picture.custom ? file : BuiltInMedia::locate(services_.startFolder, file));
    }
    stage_->setBackground(picture);
}

QString GroupPresentation::studentName(int position) const
{
    const StudentList& students = run_->document.students;
    // Positions count from 0, rows from 1. A name of nothing but spaces counts as missing, and a
    // student numbered 7 is then shown as "7번".
    const QString name = QString::fromStdString(std::string(students.cell(position + 1, StudentList::Name)));
    if (!name.trimmed().isEmpty())
        return name;
    return QStringLiteral("%1번").arg(
        QString::fromStdString(std::string(students.cell(position + 1, StudentList::Number))));
}

void GroupPresentation::setUpStage()
{
    revealDone_ = false;
    spinLeft_ = 0;
    GroupStageDonePanel* done = stage_->donePanel();
    stage_->setDoneMode(run_->mode);
    done->hide();
    switch (run_->mode) {
    case GroupRun::Mode::Groups: {
        stage_->setTitle(QStringLiteral("모둠 정하기"));
        QStringList names;
        std::vector<QStringList> members;
        std::vector<int> leaders;
        for (std::size_t group = 0; group < run_->groups.size(); ++group) {
            names << (group < run_->groupNames.size()
                          ? QString::fromStdString(run_->groupNames[group])
                          : QString::fromStdString(run_->document.settings.groupName(static_cast<int>(group))));
            QStringList groupMembers;
            for (int position : run_->groups[group])
                groupMembers << studentName(position);
            members.push_back(groupMembers);
            // The run gives the leader as a student position, but the stage is given the place
            // within the group: members 4, 9, 2 with leader 9 give 1. No leader, or one who is not
            // in the group, gives -1.
            const int leader = group < run_->leaders.size() ? run_->leaders[group] : -1;
            const auto found = std::find(run_->groups[group].begin(), run_->groups[group].end(), leader);
            leaders.push_back(leader < 0 || found == run_->groups[group].end()
                                  ? -1
                                  : static_cast<int>(found - run_->groups[group].begin()));
        }
        stage_->showGroups(names, members, leaders);
        showRevealStatus();
        break;
    }
    case GroupRun::Mode::SpeakingOrder: {
        stage_->setTitle(QStringLiteral("발표 순서 정하기"));
        QStringList names;
        for (int position : run_->order)
            names << studentName(position);
        stage_->showOrder(names);
        showRevealStatus();
        break;
    }
    case GroupRun::Mode::PickOne:
        stage_->setTitle(QStringLiteral("한 명 뽑기"));
        // Built from the run's earlier picks, so a round carries on where it stopped.
        round_ = std::make_unique<GroupPickRound>(run_->document.students.studentCount(), run_->picked);
        stage_->showPick(round_->students());
        stage_->setPickName(QStringLiteral("뽑기를 눌러 주세요"), false);
        // Also frees the button that a spin cut short had left disabled.
        stage_->pickButton()->setEnabled(round_->students() > 0);
        showPicked();
        // A pick round has no last step, so its panel is offered from the start.
        done->show();
        break;
    }
}

void GroupPresentation::onTick()
{
    if (run_->mode == GroupRun::Mode::PickOne)
        spinTick();
    else
        onRevealEvent(reveal_.tick());
}

void GroupPresentation::onRevealEvent(GroupStageReveal::Event event)
{
    if (event == GroupStageReveal::Event::Landed) {
        // Only groups shown all at once get the common sound; a speaking order ignores the style.
        playEffect(run_->style == GroupSettings::Style::AllAtOnce && run_->mode == GroupRun::Mode::Groups ? AllLanded
                                                                                                          : CardLanded);
        showRevealStatus();
    }
    // A press that lands the last step ends the reveal at once; the ticks end it after the
    // last step's pause.
    if (event == GroupStageReveal::Event::Done || (event == GroupStageReveal::Event::Landed && reveal_.done()))
        finishReveal();
}

void GroupPresentation::showRevealStatus()
{
    stage_->setStatus(QStringLiteral("%1 / %2 진행중").arg(reveal_.landedCards()).arg(stage_->cards().size()));
}

void GroupPresentation::finishReveal()
{
    if (revealDone_)
        return;
    revealDone_ = true;
    tick_.stop();
    stage_->setStatus(QStringLiteral("완료!"));
    stage_->donePanel()->show();
    stage_->donePanel()->raise();
    sounds_->stopMusic();
    if (SoundPlayer* music = sounds_->music())
        music->rewind();
    playEffect(Ending);
}

bool GroupPresentation::presenterNext()
{
    if (!run_)
        return false;
    if (run_->mode == GroupRun::Mode::PickOne) {
        // A press during the spin is swallowed: the spin decides on its own.
        if (!spinning())
            startSpin();
        return true;
    }
    if (revealDone_)
        return false;
    // A press takes the same path as a tick, so sound, status and ending stay alike.
    onRevealEvent(reveal_.next());
    return true;
}

bool GroupPresentation::presenterBack()
{
    if (!run_ || run_->mode == GroupRun::Mode::PickOne || revealDone_)
        return false;
    if (!reveal_.back())
        return false;
    showRevealStatus();
    return true;
}

void GroupPresentation::startSpin()
{
    if (spinning() || !round_ || round_->students() == 0)
        return;
    // The student is settled before the spin starts; the names that flicker past are separate
    // draws and do not change this pick. The run's list is untouched until finishSpin, so a spin
    // cut short leaves no pick in it.
    pick_ = round_->next(random_);
    spinLeft_ = spinChanges(std::clamp(run_->speed, GroupSettings::MinSpeed, GroupSettings::MaxSpeed));
    spinWait_ = 0;
    stage_->pickButton()->setEnabled(false);
    tick_.start();
}

void GroupPresentation::spinTick()
{
    if (spinWait_ > 0) {
        --spinWait_;
        return;
    }
    --spinLeft_;
    if (spinLeft_ <= 0) {
        finishSpin();
        return;
    }
    stage_->setPickName(studentName(random_.pick(round_->students())), false);
    // While more than 8 changes remain, the name changes on every tick. At 8 left one tick is
    // skipped, at 7 two, and at 1 eight. These pauses add up to 36 ticks, so a spin of 16 changes
    // lasts 52.
    spinWait_ = spinLeft_ > SlowingChanges ? 0 : SlowingChanges + 1 - spinLeft_;
}

void GroupPresentation::finishSpin()
{
    tick_.stop();
    spinLeft_ = 0;
    stage_->setPickName(studentName(pick_.position), true);
    stage_->pickButton()->setEnabled(true);
    playEffect(AllLanded);
    // The restart is announced while the run's list is empty. The list is then filled from the
    // round, which already holds the new pick, before picked goes out, so listeners of picked find
    // the run up to date.
    if (pick_.newRound) {
        run_->picked.clear();
        emit pickRoundRestarted();
    }
    run_->picked = round_->picked();
    showPicked();
    emit picked(pick_.position);
}

void GroupPresentation::showPicked()
{
    QStringList names;
    for (int position : round_->picked())
        names << studentName(position);
    stage_->setPicked(names);
    stage_->setStatus(QStringLiteral("%1 / %2명").arg(round_->picked().size()).arg(round_->students()));
}

void GroupPresentation::backToStart()
{
    stopEverything();
    display_->hide();
    emit returnedToStart();
}

void GroupPresentation::stopEverything()
{
    tick_.stop();
    // Makes spinning() false, so a spin cut short does not block the next one.
    spinLeft_ = 0;
    sounds_->close();
}

void GroupPresentation::playEffect(const QString& file)
{
    sounds_->playEffect(file);
}

} // namespace kelvora
