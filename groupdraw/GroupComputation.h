#pragma once

#include "core/RunnerRandom.h"
#include "grouping/GroupingEngine.h"

#include <QObject>

#include <functional>
#include <memory>

class QThread;

namespace kelvora {

// Runs the grouping engine on a worker thread, so that the window stays live while a
// large class is decided; the answer comes back on the window's thread. One computation
// at a time.
class GroupComputation : public QObject {
    Q_OBJECT

public:
    // The outcome and the generator as the engine left it.
    using Done = std::function<void(const GroupingOutcome&, RunnerRandom)>;

    explicit GroupComputation(GroupingBudgets budgets, QObject* parent = nullptr);
    // Waits for a computation still running: the engine's work bounds keep that short.
    ~GroupComputation() override;

    bool isRunning() const { return thread_ != nullptr; }
    // False while another computation runs.
    bool start(GroupingProblem problem, RunnerRandom random, Done done);

private:
    struct Work {
        GroupingProblem problem;
        RunnerRandom random;
        GroupingOutcome outcome;
    };

    const GroupingBudgets budgets_;
    QThread* thread_ = nullptr;
};

} // namespace kelvora
