/*
 * Runs the grouping engine on a copy of the document's parts and words its answer. request()
 * stores the copy and restarts the timer; the timeout, or the end of a running check, hands the
 * copy to a worker thread through startNext(). There is at most one worker at a time, and run()
 * works on its input alone, so the thread shares no member with the object.
 */
#include "groupdraw_edit/GroupRulesCheck.h"

#include "grouping/GroupingEngine.h"

#include <QThread>

#include <memory>

namespace kelvora {
namespace {

// One fixed draw order: the answer then depends on the document alone.
constexpr std::uint32_t CheckSeed = 1;

} // namespace

GroupRulesCheck::GroupRulesCheck(QObject* parent) : QObject(parent)
{
    delay_.setSingleShot(true);
    delay_.setInterval(DelayMs);
    connect(&delay_, &QTimer::timeout, this, [this] {
        if (!worker_)
            startNext();
    });
}

GroupRulesCheck::~GroupRulesCheck()
{
    // Disconnecting first keeps the finished handler from running on an object being destroyed;
    // the worker is then deleted here alone.
    if (worker_) {
        worker_->disconnect(this);
        worker_->wait();
        delete worker_;
    }
}

void GroupRulesCheck::request(const GroupDrawDocument& document)
{
    Input input;
    input.students = document.students;
    input.rules = document.rules;
    input.history = document.history;
    input.groupCount = document.settings.groupsFor(document.students.studentCount());
    waiting_ = std::move(input);
    // Starting again restarts the wait: changes at 0 and 200 ms give one check at 450 ms.
    delay_.start();
    emit checking();
}

bool GroupRulesCheck::pending() const
{
    return waiting_.has_value() || worker_ != nullptr;
}

GroupCheckWording GroupRulesCheck::run(const Input& input)
{
    if (input.students.studentCount() < 2 || input.groupCount < 1)
        return GroupCheckWording::noClass();
    if (input.students.studentCount() > MaxCheckedClass)
        return GroupCheckWording::tooLarge(MaxCheckedClass);
    RunnerRandom random(CheckSeed);
    const GroupingOutcome outcome = GroupingEngine::compute(input.students, input.rules, input.history,
                                                            input.groupCount, GroupRuleSet::all(), random);
    return GroupCheckWording::of(outcome, input.groupCount, input.rules.memoryLength);
}

void GroupRulesCheck::startNext()
{
    // waiting_ must hold a copy here. The thread fills the answer before finished is emitted, so
    // the handler reads it without a lock.
    auto answer = std::make_shared<GroupCheckWording>();
    worker_ = QThread::create([input = std::move(*waiting_), answer] { *answer = run(input); });
    waiting_.reset();
    connect(worker_, &QThread::finished, this, [this, answer] {
        worker_->deleteLater();
        worker_ = nullptr;
        // A newer document waits: this answer is stale.
        if (waiting_) {
            // If the timer still runs, its timeout starts the next check.
            if (!delay_.isActive())
                startNext();
            return;
        }
        latest_ = *answer;
        emit checked(latest_);
    });
    worker_->start(QThread::LowPriority);
}

} // namespace kelvora
