/*
 * Runs one seat draw on a worker thread, which writes into a shared outcome that is read once the
 * thread has finished.
 */
#include "seatswap/SeatSearchTask.h"

#include <QThread>

namespace kelvora {

SeatSearchTask::SeatSearchTask(QObject* parent) : QObject(parent) { }

SeatSearchTask::~SeatSearchTask()
{
    // Waits before deleting, since destroying a QThread that still runs is fatal.
    if (thread_) {
        thread_->wait();
        delete thread_;
    }
}

bool SeatSearchTask::running() const
{
    return thread_ && thread_->isRunning();
}

void SeatSearchTask::start(const SeatChangeDocument& opened, const SeatDraw::Choices& choices)
{
    auto outcome = std::make_shared<SeatDraw::Outcome>();
    outcome_ = outcome;
    thread_ = QThread::create([outcome, opened, choices] { *outcome = SeatDraw::run(opened, choices); });
    connect(thread_, &QThread::finished, this, &SeatSearchTask::threadFinished);
    thread_->start();
}

void SeatSearchTask::threadFinished()
{
    QThread* done = thread_;
    thread_ = nullptr;
    done->deleteLater();
    // Copied out first, so a slot may start the next search.
    const SeatDraw::Outcome outcome = *outcome_;
    outcome_.reset();
    emit finished(outcome);
}

} // namespace kelvora
