/*
 * Hands a grouping problem to a worker thread and delivers the outcome through a callback on this
 * object's own thread; a shared Work record carries the data both ways.
 */
#include "groupdraw/GroupComputation.h"

#include <QThread>

namespace kelvora {

GroupComputation::GroupComputation(GroupingBudgets budgets, QObject* parent) : QObject(parent), budgets_(budgets) { }

GroupComputation::~GroupComputation()
{
    if (thread_) {
        // Cutting the finished handler first leaves this destructor alone to delete the thread.
        thread_->disconnect(this);
        thread_->wait();
        delete thread_;
    }
}

bool GroupComputation::start(GroupingProblem problem, RunnerRandom random, Done done)
{
    if (thread_)
        return false;
    // The worker owns its copy of everything; the window's data may change meanwhile.
    auto work = std::make_shared<Work>(Work {std::move(problem), random, {}});
    thread_ = QThread::create([work, budgets = budgets_] {
        work->outcome = GroupingEngine::compute(work->problem, work->random, budgets);
    });
    connect(thread_, &QThread::finished, this, [this, work, done = std::move(done)] {
        thread_->deleteLater();
        // Cleared before done runs, so done may start the next computation.
        thread_ = nullptr;
        done(work->outcome, work->random);
    });
    thread_->start();
    return true;
}

} // namespace kelvora
