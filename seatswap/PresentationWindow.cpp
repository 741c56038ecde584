/*
 * Runs one seat change on the stage, from the opened file to the save. The expected order is
 * prepare, the engine filling the run, finishSetUp, then begin, which starts the intro; the
 * intro's end calls startStyle, and the chosen reveal style plays on the stage until finish shows
 * the completion panel. The board, the styles and the save all work on the one run_ member, a copy
 * of the opened file's data. halt can be called at any stage and ends whatever is playing.
 */
#include "seatswap/PresentationWindow.h"

#include "seatswap/AutoRandomStyle.h"
#include "seatswap/AutoShuffleStyle.h"
#include "seatswap/IntroSequence.h"
#include "seatswap/LotDrawingStyle.h"
#include "seatswap/LotsPanel.h"
#include "seatswap/PresentationTopBar.h"
#include "seatswap/RevealPanel.h"
#include "seatswap/SeatBoard.h"
#include "seatswap/ShufflePanel.h"
#include "seatswap/StudentListBox.h"

#include "core/FileMessages.h"
#include "core/SeatChangeFile.h"
#include "seating/SeatAssignmentEngine.h"
#include "ui/BuiltInMedia.h"
#include "ui/ColourValue.h"
#include "ui/DateLabel.h"
#include "ui/FileRequests.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QMovie>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>

namespace kelvora {
namespace {

const QString MessageCaption = QStringLiteral("자리바꾸기");
constexpr int CompletionWidth = 656;
constexpr int CompletionHeight = 80;
constexpr int MemoryNoteHeight = 20;

// The movie belongs to the label and the label to its parent, so deleting the parent frees both.
// The frames are scaled to the size of the geometry.
QLabel* movieLabel(QWidget* parent, const QString& path, const QRect& geometry)
{
    auto* label = new QLabel(parent);
    label->setGeometry(geometry);
    auto* movie = new QMovie(path, QByteArray(), label);
    movie->setScaledSize(geometry.size());
    label->setMovie(movie);
    movie->start();
    return label;
}

} // namespace

PresentationWindow::PresentationWindow(Dialogs& dialogs, const DateSource& dates, RunnerRandom& random,
                                       SoundPlayerFactory players, const QString& programFolder)
    : dialogs_(dialogs)
    , dates_(dates)
    , random_(random)
    , sounds_(RunnerSounds::Runner::SeatChange, std::move(players))
    , programFolder_(programFolder)
{
    setObjectName(QStringLiteral("Presentation"));
    setWindowTitle(QString::fromUtf8(Caption));
    resize(800, 598);
    board_ = new SeatBoard(this);
    // The address is handed over once. prepare assigns a fresh SeatRun into the same member, so
    // the address stays valid from run to run.
    board_->setRun(&run_);
    topBar_ = new PresentationTopBar(this);
    const auto image = [this](const char* file) {
        return BuiltInMedia::locate(programFolder_, QString::fromLatin1(file));
    };
    autoRandomPanel_ = new RevealPanel(QStringLiteral("AutoRand"), QStringLiteral("랜덤중!!"),
                                       image("image/reveal_random.gif"), this);
    lotPanel_ = new RevealPanel(QStringLiteral("Tag"), QStringLiteral("제비뽑기"), image("image/reveal_tag.gif"), this);
    lots_ = new LotsPanel(this);
    shufflePanel_ = new ShufflePanel(image("image/reveal_shuffle.gif"), this);
    completion_ = buildCompletionPanel();
    returning_ = new QLabel(QStringLiteral("시작 화면으로 이동중..."), this);
    returning_->setObjectName(QStringLiteral("Returning"));
    returning_->setGeometry(120, 532, 260, 36);
    returning_->setAlignment(Qt::AlignCenter);
    returning_->setStyleSheet(QStringLiteral("background: white; border: 1px solid #707070; font-weight: bold;"));
    banner_ = buildBanner();
    studentList_ = new StudentListBox(this);
    // Children created before the window is first shown would appear together with it, so each
    // panel is hidden explicitly until its moment comes.
    for (QWidget* hidden : std::initializer_list<QWidget*> {autoRandomPanel_, lotPanel_, lots_, shufflePanel_,
                                                            completion_, returning_, banner_, studentList_})
        hidden->hide();

    // The styles take references to the panels, so the panels must exist before this point. Each
    // style also gets this window as its StageActions, through which it reaches the run, the
    // sounds and finish.
    intro_ = new IntroSequence(*this, banner_, this);
    autoRandom_ = new AutoRandomStyle(*this, *autoRandomPanel_, this);
    lotDrawing_ = new LotDrawingStyle(*this, *lotPanel_, *lots_, this);
    shuffleStyle_ = new AutoShuffleStyle(*this, *shufflePanel_, this);
    connect(intro_, &IntroSequence::finished, this, &PresentationWindow::startStyle);

    connect(topBar_->zoomIn(), &QPushButton::clicked, this, [this] { zoomBy(1); });
    connect(topBar_->zoomOut(), &QPushButton::clicked, this, [this] { zoomBy(-1); });
    connect(topBar_->fit(), &QPushButton::clicked, this, [this] {
        board_->fitClassroom();
        layOutAndLimitZoom();
    });
    // The list is read from run_ at the click, so it shows the students of the current run.
    connect(topBar_->studentList(), &QPushButton::clicked, this, [this] { studentList_->showList(run_.students); });
    connect(topBar_->autoFocus(), &QCheckBox::toggled, this, &PresentationWindow::autoFocusToggled);
    connect(topBar_->teachersView(), &QCheckBox::toggled, this, &PresentationWindow::teachersViewToggled);
    connect(topBar_->captionList(), &QComboBox::currentIndexChanged, this, &PresentationWindow::captionListChanged);
    connect(topBar_->quit(), &QPushButton::clicked, this, &PresentationWindow::quitRequested);
}

PresentationWindow::~PresentationWindow() = default;

QWidget* PresentationWindow::buildCompletionPanel()
{
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Completion"));
    panel->setFixedSize(CompletionWidth, CompletionHeight);
    panel->setStyleSheet(QStringLiteral("#Completion { background: white; border: 1px solid #9a9a9a; }"));
    auto* title = new QLabel(QStringLiteral("자리바꾸기 완료!"), panel);
    title->setGeometry(12, 6, 300, 40);
    QFont large = title->font();
    large.setPixelSize(30);
    large.setBold(true);
    title->setFont(large);
    auto* note = new QLabel(
        QStringLiteral("* 배치결과 편집, 인쇄 등의 기능은 저장 후 Kelvora 자리바꾸기 편집기에서 하실 수 있습니다."),
        panel);
    note->setGeometry(12, 50, 480, 24);
    note->setWordWrap(true);
    QFont small = note->font();
    small.setPixelSize(11);
    note->setFont(small);
    auto* save = new QPushButton(QStringLiteral("저장하기!"), panel);
    save->setObjectName(QStringLiteral("Completion_save"));
    save->setGeometry(500, 8, 146, 32);
    auto* back = new QPushButton(QStringLiteral("시작 화면으로"), panel);
    back->setObjectName(QStringLiteral("Completion_return"));
    back->setGeometry(500, 42, 146, 30);
    memoryNote_ = new QLabel(panel);
    memoryNote_->setObjectName(QStringLiteral("Completion_memory"));
    // The note starts at 76 and is 20 high, so it ends at 96, below the usual panel height of 80.
    // It is fully visible only after placeCompletionPanel has made the panel 100 high.
    memoryNote_->setGeometry(12, CompletionHeight - 4, CompletionWidth - 24, MemoryNoteHeight);
    memoryNote_->setTextFormat(Qt::PlainText);
    memoryNote_->setStyleSheet(QStringLiteral("color: #a03000; font-weight: bold;"));
    memoryNote_->hide();
    connect(save, &QPushButton::clicked, this, &PresentationWindow::save);
    connect(back, &QPushButton::clicked, this, &PresentationWindow::returnToStart);
    return panel;
}

QWidget* PresentationWindow::buildBanner()
{
    auto* banner = new QFrame(this);
    banner->setObjectName(QStringLiteral("StartBanner"));
    banner->setFixedSize(480, 120);
    movieLabel(banner, BuiltInMedia::locate(programFolder_, QStringLiteral("image/start_anim.gif")),
               QRect(0, 0, 120, 120));
    movieLabel(banner, BuiltInMedia::locate(programFolder_, QStringLiteral("image/start_title.gif")),
               QRect(120, 0, 360, 120));
    return banner;
}

// Only index 1 selects the large stage; any other index falls back to 800 x 598.
QSize PresentationWindow::designSize(const SeatScreenSettings& screen)
{
    return screen.resolutionIndex == 1 ? QSize(1024, 768) : QSize(800, 598);
}

// Starts by halting, so it can be called while an earlier run is still playing. The steps build on
// each other: the run is filled before the board is laid out, and the sounds are prepared before
// the shuffle sound is looked up.
void PresentationWindow::prepare(const SeatChangeDocument& opened, const SeatingSettings& settings, MediaChoice& music,
                                 MediaChoice& picture, const SeatScreenSettings& screen)
{
    halt();
    screen_ = screen;
    run_ = SeatRun();
    run_.grid = opened.grid;
    // Taken from the opened grid, before keepFixedStudents works on the run's copy. documentToSave
    // needs this earlier seating for the rules.
    run_.openedSeating = opened.grid.student;
    SeatAssignmentEngine::keepFixedStudents(run_.grid);
    run_.students = opened.students;
    run_.settings = settings;
    run_.counts = SeatFileCounts::of(opened);

    // The picture draw comes first, then the music and the lots. All of them use the same random
    // source, so a changed order gives different results from the same seed.
    const auto resolved = picture.resolve(MediaChoice::Kind::Picture, std::string(), random_);
    background_ = QPixmap();
    // Must be cleared with the picture: paintEvent compares only sizes, so a stretched copy left
    // from the last run would be drawn for the new picture.
    stretched_ = QPixmap();
    if (resolved) {
        const QString file = QString::fromStdString(*resolved);
        // A custom picture is loaded from its path as given, while a built-in one is looked up
        // from the program folder.
        background_ = QPixmap(picture.custom ? file : BuiltInMedia::locate(programFolder_, file));
    }
    sounds_.prepare(music, programFolder_, random_, screen.soundsOff);
    // The shuffle style is told how long its sound lasts in milliseconds, or 0 when there is no
    // player for it.
    SoundPlayer* shuffleSound = sounds_.effect(QStringLiteral("randall_ok.mp3"));
    shuffleStyle_->setShuffleSoundLength(shuffleSound ? static_cast<int>(shuffleSound->lengthMs()) : 0);

    board_->applyScreenSettings(screen_);
    board_->setTeachersView(false);
    // The list's index is cast straight to the enum, so the order of the entries in the top bar
    // must match the order of StudentLabel. captionListChanged relies on the same match.
    board_->setStudentLabel(static_cast<SeatCaptions::StudentLabel>(topBar_->captionList()->currentIndex()));
    // The top at 48 leaves room for the bar, which ends at 42. The height starts at 0 and is
    // changed through setViewportHeight, which keeps the width.
    board_->setGeometry(8, 48, width() - 15, 0);
    layOutAndLimitZoom();
    board_->centrePanel();
    returning_->hide();
    // The captions are set while the seats are about to be hidden; startStyle shows the active
    // seats again after the intro.
    board_->redraw(settings.hidePreviousSeating ? SeatCaptions::Mode::SeatNumbers
                                                : SeatCaptions::Mode::PreviousSeating);
    board_->hideAllSeats();

    // Each lot draws on its own, so two lots can have the same picture. A pick of 0 gives
    // seattag1.gif. Inside the loop, picture is the drawn number and hides the parameter of that
    // name.
    for (int lot = 1; lot <= LotsPanel::LotCount; ++lot) {
        const int picture = random_.pick(7) + 1;
        lots_->setLotPicture(lot,
                             BuiltInMedia::locate(programFolder_, QStringLiteral("image/seattag%1.gif").arg(picture)));
    }
    timings_ = RunnerTimings::forSpeed(settings.speed);
    update();
}

void PresentationWindow::finishSetUp()
{
    autoRandomPanel_->setNoteShown(run_.settings.showNoteWhilePlacing);
    lotPanel_->setNoteShown(run_.settings.showNoteWhilePlacing);
    topBar_->autoFocus()->setChecked(screen_.autoFocus);
    // Set directly as well, because the check box emits toggled only when its state changes and
    // may already have this value.
    board_->setAutoFocusEnabled(screen_.autoFocus);
    // With signals on, unticking the box would run teachersViewToggled, which shows the active
    // seats and redraws them in Reveal mode before the intro. The board is therefore switched back
    // by hand below.
    const QSignalBlocker blocker(topBar_->teachersView());
    topBar_->teachersView()->setChecked(false);
    topBar_->teachersView()->setEnabled(false);
    board_->setTeachersView(false);
}

// Needs a prepared run. Positions are worked out again here from the window's present size, which
// may differ from the one prepare saw.
void PresentationWindow::begin()
{
    // The new seed affects only draws made from here on; the picture, music and lot draws of
    // prepare are already done.
    random_.seed(static_cast<std::uint32_t>(QDateTime::currentSecsSinceEpoch()));
    topBar_->placeFor(width());
    board_->setGeometry(8, 48, width() - 15, 0);
    board_->centrePanel();
    // The note has to be hidden before the panel is placed, since the placement adds its height
    // when it is showing.
    memoryNote_->hide();
    placeCompletionPanel();
    banner_->move((width() - banner_->width()) / 2, (height() - banner_->height()) / 2);
    topBar_->date()->showDate(dates_.today());
    for (QWidget* hidden : std::initializer_list<QWidget*> {autoRandomPanel_, lotPanel_, lots_, shufflePanel_,
                                                            completion_, returning_, banner_, studentList_})
        hidden->hide();
    topBar_->raise();
    intro_->start();
}

// Stops the intro and all three styles without asking which is active, so it also works when
// nothing is playing. With playing_ cleared, the presenter remote no longer reaches a style.
void PresentationWindow::halt()
{
    playing_ = nullptr;
    intro_->stop();
    autoRandom_->stop();
    lotDrawing_->stop();
    shuffleStyle_->stop();
    board_->stopAutoFocus();
    sounds_.close();
}

int PresentationWindow::viewportHeight() const
{
    return board_->height();
}

void PresentationWindow::setViewportHeight(int height)
{
    board_->resize(board_->width(), height);
}

// A sound with no player, or whose player is not open, is skipped silently.
void PresentationWindow::playSound(const QString& fileName)
{
    const SoundPlayer* player = sounds_.effect(fileName);
    if (player && player->isOpen())
        sounds_.playEffect(fileName);
}

// Runs when the intro has finished. The teacher's view becomes available only now, because
// toggling it shows the seats. A placement method other than lot drawing or shuffle plays the
// automatic random style.
void PresentationWindow::startStyle()
{
    topBar_->teachersView()->setEnabled(true);
    board_->showActiveSeats();
    switch (run_.settings.placementMethod) {
    case SeatingSettings::LotDrawing:
        playing_ = lotDrawing_;
        break;
    case SeatingSettings::AutoShuffle:
        playing_ = shuffleStyle_;
        break;
    default:
        playing_ = autoRandom_;
        break;
    }
    playing_->start();
}

// Returns false during the intro and after the finish, when no style is playing; otherwise the
// style decides.
bool PresentationWindow::presenterNext()
{
    return playing_ && playing_->presenterNext();
}

bool PresentationWindow::presenterBack()
{
    return playing_ && playing_->presenterBack();
}

// Called by the playing style through StageActions when its reveal is over. Clearing playing_
// first means that a presenter remote has no further effect on it.
void PresentationWindow::finish()
{
    playing_ = nullptr;
    for (QWidget* panel : std::initializer_list<QWidget*> {autoRandomPanel_, lotPanel_, lots_, shufflePanel_})
        panel->hide();
    completion_->show();
    completion_->raise();
    board_->redraw(SeatCaptions::Mode::Reveal);
    sounds_.stopMusic();
    if (SoundPlayer* music = sounds_.music(); music && !sounds_.soundsOff())
        music->rewind();
    playSound(QStringLiteral("end.mp3"));
    board_->stopAutoFocus();
    // In a run without gender separation, active seats marked EitherSeat become BoySeat, while
    // inactive seats and other marks stay. This changes run_.grid, so a later save writes the
    // changed marks.
    if (run_.settings.noGenderSeparation) {
        for (std::size_t i = 0; i < run_.grid.gender.size(); ++i)
            if (run_.grid.active[i] != 0 && run_.grid.gender[i] == SeatGrid::EitherSeat)
                run_.grid.gender[i] = SeatGrid::BoySeat;
    }
}

// The step is added without a check here; the range is kept by layOutAndLimitZoom, which disables
// the button for a direction once its limit is reached. At MaxZoom only zooming out remains
// possible.
void PresentationWindow::zoomBy(int step)
{
    run_.grid.zoom += step;
    layOutAndLimitZoom();
}

void PresentationWindow::layOutAndLimitZoom()
{
    board_->layOut();
    topBar_->zoomIn()->setEnabled(run_.grid.zoom < SeatGridGeometry::MaxZoom);
    topBar_->zoomOut()->setEnabled(run_.grid.zoom > SeatGridGeometry::MinZoom);
}

void PresentationWindow::captionListChanged(int index)
{
    board_->setStudentLabel(static_cast<SeatCaptions::StudentLabel>(index));
    layOutAndLimitZoom();
    board_->redraw(SeatCaptions::Mode::Reveal);
}

// The view is switched before the seats are shown, redrawn and laid out, so those steps already
// use the new side. The panel is centred last, after the layout.
void PresentationWindow::teachersViewToggled(bool on)
{
    board_->setTeachersView(on);
    board_->showActiveSeats();
    board_->redraw(SeatCaptions::Mode::Reveal);
    layOutAndLimitZoom();
    board_->centrePanel();
}

void PresentationWindow::autoFocusToggled(bool on)
{
    board_->setAutoFocusEnabled(on);
}

// Without a document source it starts from an empty document. The rules are computed from the
// source's own rules, the run's order map and the earlier seating. Fitting comes last because it
// must see the finished document, and its result is the number of dropped seatings.
int PresentationWindow::documentToSave(SeatChangeDocument& document) const
{
    document = documentSource_ ? documentSource_() : SeatChangeDocument();
    document.students = run_.students;
    document.grid = run_.grid;
    document.rules = SeatingRuleList::afterRun(document.rules, run_.orderMap, run_.openedSeating);
    return SeatChangeFile::fitMemoryToLine(document);
}

// isHidden tells whether the note itself was hidden, even while the whole panel is not on screen.
// On an 800 x 598 stage the panel sits at 72, 510 with height 80, or at 72, 490 with height 100,
// so the bottom edge stays at 590.
void PresentationWindow::placeCompletionPanel()
{
    // The note on dropped seatings adds a line above the panel's usual bottom edge.
    const int extra = memoryNote_->isHidden() ? 0 : MemoryNoteHeight;
    completion_->setFixedSize(CompletionWidth, CompletionHeight + extra);
    completion_->move(width() / 2 - CompletionWidth / 2, height() - 88 - extra);
}

void PresentationWindow::save()
{
    const QString path = dialogs_.saveFile(dialogParent(),
                                           fileRequests::toSave(SeatChangeFile::Filter, SeatChangeFile::Extension));
    // An empty path means that no file was chosen, and nothing is built or written.
    if (path.isEmpty())
        return;
    SeatChangeDocument document;
    const int dropped = documentToSave(document);
    const SaveResult saved = SeatChangeFile::save(path.toStdString(), document, dates_.today());
    if (!saved) {
        dialogs_.message(dialogParent(), MessageCaption, QString::fromStdString(saved.message), Dialogs::Icon::Error);
        return;
    }
    // Reached only after a successful write, so the note never reports seatings dropped by a
    // failed save.
    if (dropped > 0) {
        memoryNote_->setText(
            QStringLiteral("기억할 자리가 너무 많아 가장 오래된 짝꿍 기억 %1번을 지웠습니다.").arg(dropped));
        memoryNote_->show();
        placeCompletionPanel();
    }
    dialogs_.message(dialogParent(), MessageCaption, QStringLiteral("저장 성공!"), Dialogs::Icon::Information);
}

// The signal goes out last, when timers and sounds have already stopped, so a receiver can prepare
// the next run at once. The returning label stays up until prepare or begin hides it.
void PresentationWindow::returnToStart()
{
    completion_->hide();
    returning_->show();
    returning_->raise();
    sounds_.stopEffect(QStringLiteral("end.mp3"));
    halt();
    emit returnRequested();
}

// The colour is painted first, so it shows where there is no picture or where the picture is
// transparent. Only the exposed area is copied, and the stretched picture is made again when the
// window's size has changed.
void PresentationWindow::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect area = event->rect();
    painter.fillRect(area, ColourValue::toColor(screen_.backgroundColour));
    if (background_.isNull())
        return;
    if (stretched_.size() != size())
        stretched_ = background_.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    painter.drawPixmap(area, stretched_, area);
}

} // namespace kelvora
