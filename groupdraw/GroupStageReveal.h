#pragma once

#include "groupdraw/GroupRun.h"

#include "core/GroupSettings.h"
#include "core/RunnerRandom.h"

#include <QPointF>
#include <QRectF>

#include <vector>

namespace kelvora {

class GroupStage;

// The reveal of the groups or the speaking order on the stage, one tick at a time: a
// list of steps, each showing its boxes, holding its cards in the middle (or letting them
// fly about, for "한 번에"), flying them to their places and pausing. The speed scales
// every step; the presenter's next finishes a step at once and back takes the last one
// back.
class GroupStageReveal {
public:
    enum class Event { None, Landed, Done };

    GroupStageReveal(GroupStage& stage, RunnerRandom& random);

    // The stage holds the boxes and cards already; none is shown yet.
    void begin(GroupRun::Mode mode, GroupSettings::Style style, int speed);
    Event tick();
    // Lands the cards in flight, or the next step's, and goes on after them.
    Event next();
    // Takes the last landed step back; false when there is none or the style does not
    // reveal step by step.
    bool back();

    bool done() const { return step_ >= steps_.size(); }
    int landedCards() const;
    int totalCards() const;

private:
    struct Step {
        std::vector<int> boxes;
        std::vector<int> cards;
        int hold = 0;
        int flight = 0;
        int pause = 0;
        // The cards start in the middle at this size; a shuffle lets them fly about instead.
        qreal scale = 1;
        bool shuffle = false;
    };
    struct Drift {
        QPointF velocity;
    };

    void planGroups(GroupSettings::Style style, int speed);
    void planOrder(int speed);
    Event finishStep();
    void startStep();
    void holdCards(const Step& step);
    void shuffleCards(const Step& step);
    void flyCards(const Step& step);
    // The step's cards as a cluster in the middle, `scale` times their size.
    QRectF startPlace(const Step& step, int card) const;

    GroupStage& stage_;
    RunnerRandom& random_;
    bool stepwise_ = true;
    std::vector<Step> steps_;
    std::size_t step_ = 0;
    int tick_ = 0;
    bool doneReported_ = false;
    std::vector<QRectF> from_;
    std::vector<Drift> drift_;
};

} // namespace kelvora
