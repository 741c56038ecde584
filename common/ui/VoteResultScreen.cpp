/*
 * Reveals the tallies of one vote item after another. The state of a reveal lives in rules_; this
 * class mirrors it into real timers, chart rows and sounds. open() copies the content and goes
 * through showItem(), which prepares rules_ for the item, and startReveal() sets them going. From
 * then on each timeout passes through fire(), which advances the rules, realigns the timers,
 * redraws the rows and plays the sound it got back. Whatever starts, stops or advances rules_ must
 * call syncTimers() afterwards, since the QTimers do not follow by themselves.
 */
#include "ui/VoteResultScreen.h"

#include "core/VoteBounds.h"
#include "ui/FittedTextLabel.h"
#include "ui/RunnerSounds.h"
#include "ui/SoundPlayer.h"
#include "ui/VoteBarChart.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace kelvora {
namespace {

// The child widgets are placed for this size. open() fits the frame to the stage, but nothing here
// moves the children along.
constexpr int DesignWidth = 800;
constexpr int DesignHeight = 600;

QFont pixelFont(const QFont& base, int pixels, bool bold)
{
    QFont font = base;
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

} // namespace

VoteResultScreen::Sounds VoteResultScreen::Sounds::of(const RunnerSounds& sounds)
{
    return {sounds.effect(QStringLiteral("show_result.wav")), sounds.effect(QStringLiteral("result_bang.wav"))};
}

VoteResultScreen::VoteResultScreen(QWidget* stage, VoteRevealTiming timing) : QFrame(stage), rules_(timing)
{
    setObjectName(QStringLiteral("resultScreen"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(250, 250, 246));
    setPalette(colours);
    resize(DesignWidth, DesignHeight);

    auto* title = new QLabel(QStringLiteral("투표 결과"), this);
    title->setFont(pixelFont(font(), 24, true));
    title->setGeometry(20, 10, 300, 36);

    itemLabel_ = new QLabel(this);
    itemLabel_->setObjectName(QStringLiteral("resultItemLabel"));
    itemLabel_->setFont(pixelFont(font(), 20, true));
    itemLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    itemLabel_->setGeometry(DesignWidth - 140, 10, 120, 36);

    question_ = new FittedTextLabel(this);
    question_->setObjectName(QStringLiteral("resultQuestion"));
    question_->setAlignment(Qt::AlignCenter);
    question_->setFont(pixelFont(font(), 28, true));
    QPalette red = question_->palette();
    red.setColor(QPalette::WindowText, QColor(220, 0, 0));
    question_->setPalette(red);
    question_->setGeometry(20, 50, DesignWidth - 40, 76);

    chart_ = new VoteBarChart(this);
    chart_->setObjectName(QStringLiteral("resultChart"));
    chart_->setGeometry(30, 134, DesignWidth - 60, 400);

    start_ = new QPushButton(QStringLiteral("시작!"), this);
    next_ = new QPushButton(QStringLiteral("Next ▷"), this);
    close_ = new QPushButton(QStringLiteral("확인"), this);
    for (QPushButton* button : {start_, next_, close_})
        button->setFont(pixelFont(font(), 16, true));
    // Start and Next share one place because they take turns: showItem() shows Start and hides
    // Next, startReveal() hides Start, and Next comes back only through offerNext().
    start_->setGeometry(DesignWidth / 2 - 110, 546, 110, 38);
    next_->setGeometry(DesignWidth / 2 - 110, 546, 110, 38);
    close_->setGeometry(DesignWidth / 2 + 10, 546, 110, 38);
    next_->hide();

    connect(start_, &QPushButton::clicked, this, &VoteResultScreen::startReveal);
    connect(next_, &QPushButton::clicked, this, &VoteResultScreen::showNextItem);
    connect(close_, &QPushButton::clicked, this, &VoteResultScreen::closeScreen);

    // The QTimer at index t stands for the rules timer of the same number. Pick and Reveal time
    // out once per start, the others repeat until syncTimers() stops them.
    for (int t = 0; t < VoteRevealRules::TimerCount; ++t) {
        const auto which = static_cast<VoteRevealRules::Timer>(t);
        QTimer& timer = timers_[static_cast<std::size_t>(t)];
        timer.setSingleShot(which == VoteRevealRules::Timer::Pick || which == VoteRevealRules::Timer::Reveal);
        timer.setTimerType(Qt::PreciseTimer);
        connect(&timer, &QTimer::timeout, this, [this, which] { fire(which); });
    }
    hide();
}

int VoteResultScreen::itemCount() const
{
    return VoteBounds::itemCount(content_.votes);
}

void VoteResultScreen::open(const Content& content, Mode mode, Sounds sounds, bool soundsOff)
{
    content_ = content;
    mode_ = mode;
    sounds_ = sounds;
    soundsOff_ = soundsOff;
    // Fitted again at every opening, as the stage may have changed size since the last one.
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    showItem(0);
    show();
    raise();
    // The keys leave the control that opened the screen, now under it, for the screen.
    const QWidget* focus = QApplication::focusWidget();
    // Focus outside the stage, or already inside this screen, is left where it is.
    if (focus && parentWidget() && parentWidget()->isAncestorOf(focus) && !isAncestorOf(focus))
        start_->setFocus(Qt::OtherFocusReason);
}

// Walks Qt's circular focus chain once round from this widget, keeps the visible, enabled tab
// stops inside the screen and moves among those alone.
bool VoteResultScreen::focusNextPrevChild(bool next)
{
    QList<QWidget*> stops;
    for (QWidget* widget = nextInFocusChain(); widget != this; widget = widget->nextInFocusChain())
        if (isAncestorOf(widget) && widget->isVisible() && widget->isEnabled() &&
            (widget->focusPolicy() & Qt::TabFocus))
            stops << widget;
    if (stops.isEmpty())
        return false;
    const qsizetype at = stops.indexOf(QApplication::focusWidget());
    const qsizetype count = stops.size();
    // Adding count - 1 steps back without going negative: with 2 stops, back from 0 gives (0 + 1)
    // % 2 = 1. When the focus is on none of the stops, Tab enters at the first and Backtab at the
    // last.
    const qsizetype to = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    stops[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void VoteResultScreen::showItem(int item)
{
    // The old item's timers are stopped before item_ changes, so none of them can advance the
    // rules prepared for the new item.
    rules_.stop();
    syncTimers();
    item_ = item;
    const VoteList::Item& shown = content_.votes.items[static_cast<std::size_t>(item)];
    std::vector<int> tallies;
    const int answers = VoteBounds::answerCount(content_.votes, item);
    for (int j = 0; j < answers; ++j)
        tallies.push_back(content_.tallies.at(item, j));
    rules_.prepare(tallies, content_.barMaximum);
    question_->setFullText(QString::fromStdString(shown.question));
    itemLabel_->setText(QStringLiteral("%1 / %2").arg(item + 1).arg(itemCount()));
    start_->show();
    next_->hide();
    refreshRows();
}

void VoteResultScreen::startReveal()
{
    // A repeated call must not begin the reveal again once the rules have started.
    if (rules_.started())
        return;
    start_->hide();
    // The mode is read only here, so a setMode() while the screen is open counts from the next
    // start on.
    rules_.start(mode_);
    refreshRows();
    syncTimers();
}

bool VoteResultScreen::presenterNext()
{
    if (isHidden())
        return false;
    // isHidden() looks at the button's own flag, not at whether its parents are on screen, so it
    // tells exactly which of the two steps is on offer.
    if (!start_->isHidden()) {
        startReveal();
        return true;
    }
    if (!next_->isHidden()) {
        showNextItem();
        return true;
    }
    return false;
}

void VoteResultScreen::showNextItem()
{
    if (item_ + 1 < itemCount())
        showItem(item_ + 1);
}

void VoteResultScreen::closeScreen()
{
    rules_.stop();
    syncTimers();
    next_->hide();
    hide();
    // Emitted last, so a connected slot finds the timers stopped and the screen hidden and may
    // call open() again.
    emit closed();
}

void VoteResultScreen::fire(VoteRevealRules::Timer timer)
{
    const VoteRevealRules::Sound sound = rules_.fire(timer);
    syncTimers();
    refreshRows();
    play(sound);
    // Asked after every timeout; repeating offerNext() changes nothing, as it only sets the
    // visibility, and on the last item the button stays hidden.
    if (rules_.finished())
        offerNext();
}

void VoteResultScreen::offerNext()
{
    next_->setVisible(item_ + 1 < itemCount());
}

void VoteResultScreen::play(VoteRevealRules::Sound sound)
{
    SoundPlayer* player = sound == VoteRevealRules::Sound::ShowResult ? sounds_.showResult
        : sound == VoteRevealRules::Sound::ResultBang                 ? sounds_.resultBang
                                                                      : nullptr;
    if (soundsOff_ || !player)
        return;
    // Stopped and rewound first, so an effect still sounding from an earlier step is heard from
    // its beginning.
    player->stop();
    player->rewind();
    player->play();
}

// Brings each QTimer in line with its rules state. A changed start count restarts even an active
// timer, which a look at the running flag alone would miss. With an unchanged count an active
// timer is left alone: start() would begin its interval anew, and since this runs after every
// timeout, a fast timer would keep pushing back a slower one.
void VoteResultScreen::syncTimers()
{
    for (int t = 0; t < VoteRevealRules::TimerCount; ++t) {
        const VoteRevealRules::TimerState& state = rules_.timer(static_cast<VoteRevealRules::Timer>(t));
        QTimer& timer = timers_[static_cast<std::size_t>(t)];
        int& seen = timerStarts_[static_cast<std::size_t>(t)];
        if (!state.running)
            timer.stop();
        else if (state.starts != seen || !timer.isActive())
            timer.start(state.intervalMs);
        seen = state.starts;
    }
}

void VoteResultScreen::refreshRows()
{
    // Rows start out with shown false, so those without an answer are not drawn: if the rules hold
    // 4 rows, indexes 4 to 9 stay blank.
    QVector<VoteBarChart::Row> rows(VoteBarChart::RowCount);
    const auto& revealRows = rules_.rows();
    const VoteList::Item& shown = content_.votes.items[static_cast<std::size_t>(item_)];
    for (int j = 0; j < static_cast<int>(revealRows.size()); ++j) {
        const VoteRevealRules::Row& row = revealRows[static_cast<std::size_t>(j)];
        VoteBarChart::Row& drawn = rows[j];
        drawn.shown = true;
        drawn.rank = QString::fromStdString(rules_.rankText(j));
        drawn.rankShown = row.rankShown;
        drawn.answer = QString::fromStdString(VoteList::answerMark(j + 1) + " " +
                                              shown.answers[static_cast<std::size_t>(j)]);
        drawn.answerShown = row.answerShown;
        drawn.value = row.position;
        // All rows get the same scale, which keeps their bar lengths comparable.
        drawn.scale = rules_.barScale();
    }
    chart_->setRows(rows);
}

} // namespace kelvora
