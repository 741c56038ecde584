/*
 * Runs one duty draw as a chain of timers: intro_, music_, grow_ and logo_ open the stage, then
 * the chosen method takes over. One by one, nextDuty_ and roll_ start each other until no duty is
 * left; all at once, the buttons or the remote draw, draw again and confirm. Both ways end in
 * showDone, from where the result can be saved. The draw works on run_, a copy of the caller's
 * run, and the grid keeps another copy of the duties, so showDuties must follow a change. start()
 * comes first and clears what a former run left.
 */
#include "dutydraw/DutyPresentation.h"

#include "dutydraw/DraggablePanel.h"
#include "dutydraw/DutyDrawTexts.h"
#include "dutydraw/DutyGridWidget.h"
#include "dutydraw/DutyStage.h"
#include "dutydraw/DutyStageMotion.h"

#include "core/DateSource.h"
#include "core/DutyDrawFile.h"
#include "ui/BuiltInMedia.h"
#include "ui/DateLabel.h"
#include "ui/Dialogs.h"
#include "ui/FileRequests.h"
#include "ui/FittedTextLabel.h"
#include "ui/GuiTools.h"
#include "ui/PresentationDisplay.h"
#include "ui/RunnerSounds.h"

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace kelvora {
namespace {

const QString WindowOpening = QStringLiteral("winopen.wav");
const QString Starting = QStringLiteral("start.wav");
const QString Ending = QStringLiteral("end.mp3");
const QString DutyDecided = QStringLiteral("autorand_ok.wav");
const QString AllDrawn = QStringLiteral("randall_ok.wav");
// These two captions are also the state of the hide button: toggleGrid and confirmAllAtOnce
// compare its text with them.
const QString HideText = QStringLiteral("화면 가리기");
const QString ShowText = QStringLiteral("화면 보이기");
const QString ConfirmText = QStringLiteral("결과 확정!");
const QString ConfirmAgainText = QStringLiteral("한 번 더 누르면 확정!");

QString caption()
{
    return QString::fromUtf8(dutyDrawTexts::Caption);
}

void setOneShot(QTimer& timer, int interval)
{
    timer.setSingleShot(true);
    timer.setInterval(interval);
}

} // namespace

// Keeps references to services and random, so both must outlive this object. The display gets no
// parent here; the destructor deletes it.
DutyPresentation::DutyPresentation(const DutyRunnerServices& services, RunnerRandom& random, QObject* parent)
    : QObject(parent)
    , services_(services)
    , random_(random)
    , stage_(new DutyStage(services.startFolder))
    , display_(new PresentationDisplay(stage_))
    , sounds_(new RunnerSounds(RunnerSounds::Runner::DutyDraw, services.sounds, this))
{
    display_->setWindowTitle(QString::fromUtf8(dutyDrawTexts::Title));
    display_->setPresenterStage(this);
    const DutyTimings& timings = services.timings;
    // These four fire once per start; the five below repeat until their handler or stopEverything
    // stops them.
    setOneShot(intro_, timings.introMs);
    setOneShot(music_, timings.musicMs);
    setOneShot(logo_, timings.logoMs);
    setOneShot(nextDuty_, timings.nextDutyMs);
    grow_.setInterval(timings.growMs);
    roll_.setInterval(timings.rollMs);
    hideGrid_.setInterval(timings.gridMs);
    showGrid_.setInterval(timings.gridMs);
    slideUp_.setInterval(timings.slideMs);
    connect(&intro_, &QTimer::timeout, this, &DutyPresentation::onIntro);
    connect(&music_, &QTimer::timeout, this, &DutyPresentation::onMusic);
    connect(&grow_, &QTimer::timeout, this, &DutyPresentation::onGrow);
    connect(&logo_, &QTimer::timeout, this, &DutyPresentation::onLogo);
    connect(&nextDuty_, &QTimer::timeout, this, &DutyPresentation::onNextDuty);
    connect(&roll_, &QTimer::timeout, this, &DutyPresentation::onRoll);
    connect(&hideGrid_, &QTimer::timeout, this, &DutyPresentation::onHideGrid);
    connect(&showGrid_, &QTimer::timeout, this, &DutyPresentation::onShowGrid);
    connect(&slideUp_, &QTimer::timeout, this, &DutyPresentation::onSlideUp);
    connectStage();
}

DutyPresentation::~DutyPresentation()
{
    delete display_;
}

void DutyPresentation::connectStage()
{
    connect(stage_->randomButton(), &QPushButton::clicked, this, &DutyPresentation::drawAllAtOnce);
    connect(stage_->hideButton(), &QPushButton::clicked, this, &DutyPresentation::toggleGrid);
    connect(stage_->confirmButton(), &QPushButton::clicked, this, &DutyPresentation::confirmAllAtOnce);
    connect(stage_->saveButton(), &QPushButton::clicked, this, &DutyPresentation::save);
    connect(stage_->backButton(), &QPushButton::clicked, this, &DutyPresentation::backToStart);
    connect(stage_->quitButton(), &QPushButton::clicked, this, &DutyPresentation::quitRequested);
    connect(display_, &PresentationDisplay::closed, this, &DutyPresentation::quitRequested);
}

void DutyPresentation::start(DutyRun& run)
{
    // The picture draws first, then the music, from the same generator.
    run_ = run;
    preparePicture();
    sounds_->prepare(run_.document.music, services_.startFolder, random_, run_.settings.soundsOff);
    // The picks were stored in the copy, so they go back to the caller, whose options can then
    // show what was drawn.
    run.document.music = run_.document.music;
    run.document.picture = run_.document.picture;

    counts_ = DutyAssignmentEngine::count(run_.document.students, run_.document.duties);
    resetStage();
    // Taken before a draw changes the duties, and handed to the engine at each all-at-once draw,
    // so a second press still gets the holders from the file and not the result of the first.
    previousHolders_ = DutyAssignmentEngine::previousHolders(run_.document.duties);
    done_ = false;

    // In window mode the display fits itself to the screen and centres itself, frame and all.
    display_->enter(QSize(DutyStage::Width, DutyStage::Height), run_.settings.windowMode);
    // Seeded after the picture and music picks, so the names depend on this seed and not on how
    // many numbers those picks used.
    random_.seed(services_.seed());
    stage_->dateLabel()->showDate(services_.dates.today());
    intro_.start();
}

void DutyPresentation::preparePicture()
{
    const auto resolved = run_.document.picture.resolve(MediaChoice::Kind::Picture, std::string(), random_);
    QPixmap picture;
    // Without a resolved file the pixmap stays null, and the stage paints a plain colour. A custom
    // choice is a path of its own; other names are looked up from the start folder.
    if (resolved) {
        const QString file = QString::fromStdString(*resolved);
        picture.load(run_.document.picture.custom ? file : BuiltInMedia::locate(services_.startFolder, file));
    }
    stage_->setBackground(picture);
}

void DutyPresentation::resetStage()
{
    QFrame* panel = stage_->mainPanel();
    // The height goes back to 0 for onGrow, and the top back to PanelTop, since onSlideUp may have
    // moved the panel in a former run.
    panel->setGeometry(panel->x(), DutyStageMotion::PanelTop, panel->width(), 0);
    stage_->progress()->setRange(0, counts_.duties);
    stage_->progress()->setValue(0);
    stage_->status()->setText(QStringLiteral("0 / %1 진행중").arg(counts_.duties));
    stage_->dutyName()->setFullText(QStringLiteral("당번정하기!!!"));
    stage_->result()->clear();
    DutyGridWidget* grid = stage_->grid();
    grid->setDuties(run_.document.duties);
    grid->selectAsTop(1);
    grid->setInputEnabled(false);
    grid->resize(grid->width(), DutyStageMotion::GridHeight);
    stage_->hideButton()->setText(HideText);
    stage_->restartBanner()->hide();
    stage_->oneByOnePanel()->hide();
    stage_->allAtOncePanel()->hide();
    stage_->allAtOncePanel()->setEnabled(true);
    drawnAllAtOnce_ = false;
    setConfirmArmed(false);
    stage_->donePanel()->hide();
    stage_->logoPanel()->hide();
    stage_->studentPanel()->hide();
    stage_->showStudents(run_.document.students);
}

void DutyPresentation::onIntro()
{
    music_.start();
}

void DutyPresentation::onMusic()
{
    grow_.start();
    if (run_.settings.soundsOff)
        return;
    sounds_->startMusic();
    sounds_->playEffect(WindowOpening);
}

// Each tick feeds the present height into DutyStageMotion::grow and takes the next one, so the
// widget itself holds the progress. The last tick hands over to the logo.
void DutyPresentation::onGrow()
{
    QFrame* panel = stage_->mainPanel();
    const auto step = DutyStageMotion::grow(panel->height());
    panel->resize(panel->width(), step.value);
    if (!step.done)
        return;
    grow_.stop();
    QFrame* logo = stage_->logoPanel();
    logo->move((DutyStage::Width - logo->width()) / 2, (DutyStage::Height - logo->height()) / 2);
    logo->show();
    logo->raise();
    logo_.start();
    if (!run_.settings.soundsOff)
        sounds_->playEffect(Starting);
}

void DutyPresentation::onLogo()
{
    stage_->logoPanel()->hide();
    // A fresh object, so a second run does not go on from the last duty of the first.
    oneByOne_ = OneByOneDutyDraw();
    if (run_.method == DutyRun::Method::OneByOne) {
        nextDuty_.start();
        stage_->oneByOnePanel()->show();
    } else {
        // Only now may the teacher scroll and select; one by one that waits for finishOneByOne, as
        // the grid follows the duty being drawn.
        stage_->grid()->setInputEnabled(true);
        stage_->allAtOncePanel()->show();
    }
}

// Moves to the next duty and starts the roll. The bar and the count already include the duty being
// drawn: duty 3 of 10 shows "3 / 10" while its name is still rolling.
void DutyPresentation::onNextDuty()
{
    if (!oneByOne_.nextDuty(run_.document.duties)) {
        finishOneByOne();
        return;
    }
    const int duty = oneByOne_.duty();
    stage_->progress()->setValue(duty);
    stage_->status()->setText(QStringLiteral("%1 / %2 진행중").arg(duty).arg(counts_.duties));
    stage_->dutyName()->setFullText(QString::fromStdString(run_.document.duties.cell(duty, DutyList::Duty)));
    stage_->grid()->selectAsTop(duty);
    roll_.start();
}

// Shows one name per tick until the roll is reported as finished. Then the order is: stop rolling,
// copy the duties to the grid, and let nextDuty_ wait before the next duty.
void DutyPresentation::onRoll()
{
    const auto roll = oneByOne_.roll(run_.document.students, counts_.boys + counts_.girls, run_.document.duties,
                                     random_);
    if (roll.impossible) {
        giveUp(OneByOneDutyDraw::NoNameLeftMessage);
        return;
    }
    stage_->result()->setText(QString::fromStdString(roll.name));
    if (!roll.finished)
        return;
    roll_.stop();
    showDuties();
    if (!run_.settings.soundsOff)
        sounds_->playEffect(DutyDecided);
    nextDuty_.start();
}

void DutyPresentation::finishOneByOne()
{
    showDone();
    stage_->status()->setText(QStringLiteral("당번정하기 완료!"));
    stage_->dutyName()->setFullText(QStringLiteral("당번정하기 완료!!"));
    stage_->result()->clear();
    stage_->grid()->setInputEnabled(true);
    stage_->grid()->selectAsTop(1);
}

bool DutyPresentation::allAtOnceWaiting() const
{
    const QWidget* panel = stage_->allAtOncePanel();
    // isHidden looks at this panel's own flag; isVisible would also be false whenever a window
    // around it is not shown.
    return !panel->isHidden() && panel->isEnabled();
}

// drawnAllAtOnce_ and confirmArmed_ tell how far the presses have come. The button on the screen
// confirms at once; the extra press is asked for only here.
bool DutyPresentation::presenterNext()
{
    if (!allAtOnceWaiting())
        return false;
    if (!drawnAllAtOnce_)
        drawAllAtOnce();
    else if (!confirmArmed_)
        setConfirmArmed(true);
    else
        confirmAllAtOnce();
    return true;
}

bool DutyPresentation::presenterBack()
{
    if (!allAtOnceWaiting() || !drawnAllAtOnce_)
        return false;
    drawAllAtOnce();
    return true;
}

void DutyPresentation::setConfirmArmed(bool armed)
{
    confirmArmed_ = armed;
    stage_->confirmButton()->setText(armed ? ConfirmAgainText : ConfirmText);
}

void DutyPresentation::drawAllAtOnce()
{
    // A new result has to be confirmed afresh, even if the previous one was armed.
    setConfirmArmed(false);
    const auto outcome = DutyAssignmentEngine::drawAllAtOnce(run_.document.students, run_.document.duties,
                                                             previousHolders_, run_.document.noRepeat, random_);
    if (!outcome.complete) {
        giveUp(outcome.message);
        return;
    }
    drawnAllAtOnce_ = true;
    showDuties();
    if (!run_.settings.soundsOff)
        sounds_->playEffect(AllDrawn);
}

void DutyPresentation::toggleGrid()
{
    QPushButton* button = stage_->hideButton();
    if (button->text() == HideText) {
        button->setText(ShowText);
        // Both timers resize the same grid in opposite directions, so the other one stops first. A
        // half-closed grid turns round from its present height.
        showGrid_.stop();
        hideGrid_.start();
    } else {
        button->setText(HideText);
        hideGrid_.stop();
        showGrid_.start();
    }
    if (!run_.settings.soundsOff)
        sounds_->playEffect(WindowOpening);
}

void DutyPresentation::confirmAllAtOnce()
{
    // The final result must not stay covered: toggleGrid opens the grid again before the panel is
    // disabled.
    if (stage_->hideButton()->text() == ShowText)
        toggleGrid();
    setConfirmArmed(false);
    // Also makes allAtOnceWaiting false, so the remote can no longer draw over the confirmed
    // result.
    stage_->allAtOncePanel()->setEnabled(false);
    showDone();
}

// What both methods do when the last duty is decided.
void DutyPresentation::showDone()
{
    done_ = true;
    stage_->donePanel()->show();
    stage_->donePanel()->raise();
    if (!run_.settings.soundsOff) {
        sounds_->stopMusic();
        if (SoundPlayer* music = sounds_->music())
            music->rewind();
        sounds_->playEffect(Ending);
    }
    slideUp_.start();
}

void DutyPresentation::onHideGrid()
{
    DutyGridWidget* grid = stage_->grid();
    const auto step = DutyStageMotion::hideGrid(grid->height());
    grid->resize(grid->width(), step.value);
    if (step.done)
        hideGrid_.stop();
}

void DutyPresentation::onShowGrid()
{
    DutyGridWidget* grid = stage_->grid();
    const auto step = DutyStageMotion::showGrid(grid->height());
    grid->resize(grid->width(), step.value);
    if (step.done)
        showGrid_.stop();
}

void DutyPresentation::onSlideUp()
{
    QFrame* panel = stage_->mainPanel();
    const auto step = DutyStageMotion::slideUp(panel->y());
    panel->move(panel->x(), step.value);
    if (step.done)
        slideUp_.stop();
}

void DutyPresentation::save()
{
    const QString path = services_.dialogs.saveFile(
        display_, fileRequests::toSave(DutyDrawFile::Filter, DutyDrawFile::Extension));
    if (path.isEmpty())
        return;
    // The document carries the drawn duties, as the draw changes run_.document itself. The done
    // panel stays open, so saving can be repeated.
    const SaveResult result = DutyDrawFile::save(gui::localPath(path), run_.document, services_.dates.today());
    if (result)
        services_.dialogs.message(display_, caption(), QStringLiteral("저장 성공!"), Dialogs::Icon::Information);
    else
        services_.dialogs.message(display_, caption(), QString::fromStdString(result.message), Dialogs::Icon::Error);
}

void DutyPresentation::backToStart()
{
    stage_->donePanel()->hide();
    stage_->restartBanner()->show();
    stage_->restartBanner()->raise();
    if (!run_.settings.soundsOff)
        sounds_->stopEffect(Ending);
    stopEverything();
    display_->hide();
    emit returnedToStart();
}

// The engine cannot finish the draw with this file and these options: the teacher goes
// back to the start window, where the method or the no-repeat option can be changed.
void DutyPresentation::giveUp(const std::string& message)
{
    // Stops first: while a message waits for an answer, timers can still fire, and a running roll_
    // could lead to giveUp again.
    stopEverything();
    services_.dialogs.message(display_, caption(), QString::fromStdString(message), Dialogs::Icon::Warning);
    display_->hide();
    emit returnedToStart();
}

void DutyPresentation::stopEverything()
{
    // Every timer of the class is in this list; a new one must be added, or its tick could still
    // change the stage after the window is hidden.
    for (QTimer* timer : {&intro_, &music_, &grow_, &logo_, &nextDuty_, &roll_, &hideGrid_, &showGrid_, &slideUp_})
        timer->stop();
    sounds_->close();
}

void DutyPresentation::showDuties()
{
    stage_->grid()->setDuties(run_.document.duties);
}

} // namespace kelvora
