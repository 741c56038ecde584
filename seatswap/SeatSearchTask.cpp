#include "seatswap/SeatSearchTask.h"

#include "seatswap/SeatEngine.h"

#include <QThread>

namespace kelvora {

SeatSearchTask::SeatSearchTask(QObject* parent) : QObject(parent) { }

SeatSearchTask::~SeatSearchTask()
{
    if (thread_) {
        thread_->wait();
        delete thread_;
    }
}

bool SeatSearchTask::running() const
{
    return thread_ && thread_->isRunning();
}

void SeatSearchTask::start(const SeatGrid& grid, const StudentList& students, int studentCount,
                           const SeatingSettings& settings, const SeatingRules& rules, RunnerRandom random)
{
    auto outcome = std::make_shared<Outcome>();
    outcome->random = random;
    outcome_ = outcome;
    thread_ = QThread::create([outcome, grid, students, studentCount, settings, rules] {
        outcome->result = SeatEngine::computeSeating(grid, students, studentCount, settings, rules, outcome->random);
    });
    connect(thread_, &QThread::finished, this, &SeatSearchTask::threadFinished);
    thread_->start();
}

void SeatSearchTask::threadFinished()
{
    QThread* done = thread_;
    thread_ = nullptr;
    done->deleteLater();
    const Outcome outcome = *outcome_;
    outcome_.reset();
    emit finished(outcome);
}

} // namespace kelvora
