/*
 * Turns a draw already laid out on the stage into a list of timed steps and plays them. begin must
 * come first: it plans the steps for the mode and style and resets the position. Each tick then
 * acts on the current step according to tick_, the time since that step began: start, hold or
 * shuffle, fly, land, pause. next and back move step_ by hand and share this position with tick,
 * so playing can go on from wherever they leave it. The stage owns the cards and their landed
 * flags, which are read back to tell what has been revealed.
 */
#include "groupdraw/GroupStageReveal.h"

#include "groupdraw/GroupStage.h"

#include <algorithm>
#include <cmath>

namespace kelvora {
namespace {

// Upper limits for the enlargement: startPlace goes below them when the cluster would not fit the
// stage.
constexpr qreal OneCardScale = 1.8;
constexpr qreal GroupScale = 1.3;

// Fast at first, gently into place.
qreal easeOut(qreal t)
{
    // The clamp keeps the result between 0 and 1. Halfway through, at t = 0.5, a card has covered
    // 1 - 0.125 = 0.875 of its way.
    const qreal left = 1 - std::clamp<qreal>(t, 0, 1);
    return 1 - left * left * left;
}

// The cards are shuffled in a heap in the middle of the stage, as a deck is.
QRectF shuffleArea()
{
    const QRectF area = GroupStage::contentArea();
    const QSizeF size = area.size() * 0.55;
    return QRectF(area.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

// Position and size change together, so an enlarged card shrinks to its slot while it flies.
QRectF between(const QRectF& from, const QRectF& to, qreal t)
{
    return QRectF(from.topLeft() + (to.topLeft() - from.topLeft()) * t, from.size() + (to.size() - from.size()) * t);
}

} // namespace

GroupStageReveal::GroupStageReveal(GroupStage& stage, RunnerRandom& random) : stage_(stage), random_(random) { }

void GroupStageReveal::begin(GroupRun::Mode mode, GroupSettings::Style style, int speed)
{
    // Clamped before planning, because every duration below is computed from the speed.
    speed = std::clamp(speed, GroupSettings::MinSpeed, GroupSettings::MaxSpeed);
    steps_.clear();
    step_ = 0;
    tick_ = 0;
    doneReported_ = false;
    // Both lists are indexed by card number, so they are sized from the stage's cards, which must
    // be in place before begin.
    from_.assign(stage_.cards().size(), QRectF());
    drift_.assign(stage_.cards().size(), Drift {});
    if (mode == GroupRun::Mode::SpeakingOrder)
        planOrder(speed);
    else
        planGroups(style, speed);
}

void GroupStageReveal::planGroups(GroupSettings::Style style, int speed)
{
    const int groups = static_cast<int>(stage_.boxes().size());
    // Makes back refuse for AllAtOnce, where the single step holds every card.
    stepwise_ = style != GroupSettings::Style::AllAtOnce;
    switch (style) {
    case GroupSettings::Style::OneByOne:
        // All boxes open first, in steps without cards; the cards follow one by one, group after
        // group.
        for (int group = 0; group < groups; ++group)
            steps_.push_back({{group}, {}, 0, 0, speed, 1, false});
        // With a speed of 2, hold is 8, flight 10 and pause 4: the card flies on ticks 9 to 17,
        // lands on tick 18, and the step ends after tick 22.
        for (int group = 0; group < groups; ++group)
            for (int card : stage_.cardsOf(group))
                steps_.push_back({{}, {card}, 4 + 2 * speed, 6 + 2 * speed, 2 + speed, OneCardScale, false});
        break;
    case GroupSettings::Style::GroupByGroup:
        for (int group = 0; group < groups; ++group)
            steps_.push_back(
                {{group}, stage_.cardsOf(group), 10 + 4 * speed, 10 + 2 * speed, 8 + 4 * speed, GroupScale, false});
        break;
    case GroupSettings::Style::AllAtOnce: {
        // One step with every box and card. The pause is 0 because nothing follows the landing.
        Step all {{}, {}, 25 + 10 * speed, 8 + 2 * speed, 0, 1, true};
        for (int group = 0; group < groups; ++group)
            all.boxes.push_back(group);
        for (std::size_t card = 0; card < stage_.cards().size(); ++card)
            all.cards.push_back(static_cast<int>(card));
        steps_.push_back(std::move(all));
        break;
    }
    }
}

void GroupStageReveal::planOrder(int speed)
{
    stepwise_ = true;
    for (std::size_t card = 0; card < stage_.cards().size(); ++card)
        steps_.push_back({{}, {static_cast<int>(card)}, 4 + 2 * speed, 6 + 2 * speed, 2 + speed, OneCardScale, false});
}

int GroupStageReveal::totalCards() const
{
    return static_cast<int>(stage_.cards().size());
}

int GroupStageReveal::landedCards() const
{
    // Counted from the stage on each call, so there is no separate counter for next and back to
    // keep in step.
    return static_cast<int>(std::count_if(stage_.cards().begin(), stage_.cards().end(),
                                          [](const GroupStage::Card& card) { return card.landed; }));
}

// Scales the slots about the centre of their common bounds and moves that centre to the middle of
// the stage, so the cards keep their arrangement. A lone 100 x 40 card at scale 1.8 starts 90 left
// of and 36 above the centre, with a size of 180 x 72.
QRectF GroupStageReveal::startPlace(const Step& step, int card) const
{
    QRectF cluster;
    for (int member : step.cards)
        cluster |= stage_.cards()[static_cast<std::size_t>(member)].slot;
    const QRectF area = GroupStage::contentArea();
    // The smallest factor wins, so a wide or tall cluster is enlarged less, or even shrunk, to
    // stay within the content area.
    const qreal scale = std::min({step.scale, area.width() / cluster.width(), area.height() / cluster.height()});
    const QRectF& slot = stage_.cards()[static_cast<std::size_t>(card)].slot;
    const QPointF offset = (slot.topLeft() - cluster.center()) * scale;
    return QRectF(area.center() + offset, slot.size() * scale);
}

void GroupStageReveal::startStep()
{
    const Step& step = steps_[step_];
    for (int box : step.boxes)
        stage_.setBoxShown(box, true);
    if (step.shuffle) {
        const QRectF area = shuffleArea();
        for (int card : step.cards) {
            const QSizeF size = stage_.cards()[static_cast<std::size_t>(card)].slot.size();
            // At least 1 is passed to pick even when the card is as large as the shuffle area.
            const QPointF at(area.left() + random_.pick(std::max(1, int(area.width() - size.width()))),
                             area.top() + random_.pick(std::max(1, int(area.height() - size.height()))));
            // Values from 0 to 16 become -9.6 to 9.6 pixels per tick, separately for each
            // direction.
            const auto speedOf = [this] { return (random_.pick(17) - 8) * 1.2; };
            drift_[static_cast<std::size_t>(card)].velocity = QPointF(speedOf(), speedOf());
            stage_.moveCard(card, QRectF(at, size));
        }
    } else {
        holdCards(step);
    }
}

void GroupStageReveal::holdCards(const Step& step)
{
    for (int card : step.cards)
        stage_.moveCard(card, startPlace(step, card));
}

// Each card drifts and bounces off the edges of the free area.
void GroupStageReveal::shuffleCards(const Step& step)
{
    const QRectF area = shuffleArea();
    for (int card : step.cards) {
        Drift& drift = drift_[static_cast<std::size_t>(card)];
        QRectF place = stage_.cards()[static_cast<std::size_t>(card)].place.translated(drift.velocity);
        // The turned velocity counts from the next tick; the clamps below bring this tick's place
        // back inside the area.
        if (place.left() < area.left() || place.right() > area.right())
            drift.velocity.setX(-drift.velocity.x());
        if (place.top() < area.top() || place.bottom() > area.bottom())
            drift.velocity.setY(-drift.velocity.y());
        place.moveLeft(std::clamp(place.left(), area.left(), area.right() - place.width()));
        place.moveTop(std::clamp(place.top(), area.top(), area.bottom() - place.height()));
        stage_.moveCard(card, place);
    }
}

void GroupStageReveal::flyCards(const Step& step)
{
    // tick calls this strictly between hold and hold + flight, so the value runs from 1 to flight
    // - 1. The last stretch is left to landCard.
    const int into = tick_ - step.hold;
    const qreal t = easeOut(static_cast<qreal>(into) / step.flight);
    for (int card : step.cards) {
        const auto index = static_cast<std::size_t>(card);
        // The start is taken on the first tick of the flight, since a shuffled card's place isn't
        // known before the hold ends. Later ticks must not overwrite it, as they interpolate from
        // it.
        if (into == 1)
            from_[index] = stage_.cards()[index].place;
        stage_.moveCard(card, between(from_[index], stage_.cards()[index].slot, t));
    }
}

GroupStageReveal::Event GroupStageReveal::tick()
{
    // Done is reported once; further ticks do nothing until back or begin resets the flag.
    if (done()) {
        if (doneReported_)
            return Event::None;
        doneReported_ = true;
        return Event::Done;
    }
    const Step& step = steps_[step_];
    if (tick_ == 0)
        startStep();
    else if (tick_ < step.hold && step.shuffle)
        shuffleCards(step);
    else if (tick_ > step.hold && tick_ < step.hold + step.flight)
        flyCards(step);
    Event event = Event::None;
    // Steps that only open boxes have no cards and pass without reporting Landed.
    if (tick_ == step.hold + step.flight && !step.cards.empty()) {
        for (int card : step.cards)
            stage_.landCard(card);
        event = Event::Landed;
    }
    // Moving on resets tick_ to 0, so the next call runs startStep for the following step.
    if (tick_ >= step.hold + step.flight + step.pause) {
        ++step_;
        tick_ = 0;
    } else {
        ++tick_;
    }
    return event;
}

// Brings the current step to its end at once, whatever its tick. Boxes are shown here too, as
// startStep may not have run yet. There must be a current step: next checks done() first.
GroupStageReveal::Event GroupStageReveal::finishStep()
{
    const Step& step = steps_[step_];
    for (int box : step.boxes)
        stage_.setBoxShown(box, true);
    // Read before the cards land, since landing would hide the difference. A step's cards land
    // together, so the first speaks for all; a step already in its pause returns None.
    const bool landing = !step.cards.empty() && !stage_.cards()[static_cast<std::size_t>(step.cards.front())].landed;
    for (int card : step.cards)
        stage_.landCard(card);
    ++step_;
    tick_ = 0;
    return landing ? Event::Landed : Event::None;
}

GroupStageReveal::Event GroupStageReveal::next()
{
    // Runs past box steps and past a step that is only pausing, so one press lands one new step.
    // After the last step it returns None.
    while (!done()) {
        if (finishStep() == Event::Landed)
            return Event::Landed;
    }
    return Event::None;
}

bool GroupStageReveal::back()
{
    if (!stepwise_ || steps_.empty())
        return false;
    const auto landed = [this](const Step& step) {
        return !step.cards.empty() && stage_.cards()[static_cast<std::size_t>(step.cards.front())].landed;
    };
    // After the last step step_ equals the number of steps, so it is limited to a valid index. The
    // search starts at the current step because that one may have landed and be in its pause.
    std::size_t target = std::min(step_, steps_.size() - 1);
    while (target > 0 && !landed(steps_[target]))
        --target;
    // The loop stops at step 0 without testing it, so nothing may have landed at all.
    if (!landed(steps_[target]))
        return false;
    // Cards of the step under way leave the stage too: the last landed step plays again.
    if (step_ < steps_.size())
        for (int card : steps_[step_].cards)
            stage_.hideCard(card);
    for (int card : steps_[target].cards)
        stage_.hideCard(card);
    // tick_ at 0 makes startStep place the cards in the middle again. Boxes stay open, as only
    // cards were hidden.
    step_ = target;
    tick_ = 0;
    // Lets the end be reported again once the replayed steps have run.
    doneReported_ = false;
    return true;
}

} // namespace kelvora
