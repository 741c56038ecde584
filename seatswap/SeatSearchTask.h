#pragma once

#include "core/RunnerRandom.h"
#include "core/SeatGrid.h"
#include "core/StudentList.h"
#include "seatswap/SeatEngine.h"

#include <QObject>

#include <functional>
#include <memory>

class QThread;

namespace kelvora {

// The seat search off the user-interface thread: it can take most of a second on a large
// room with the deskmate rule, and the window must keep painting meanwhile. The search works
// on copies and its result, with the generator after its draws, comes back on the thread
// that started it.
class SeatSearchTask : public QObject {
    Q_OBJECT

public:
    struct Outcome {
        SeatEngine::SearchOutcome result;
        RunnerRandom random;
    };

    explicit SeatSearchTask(QObject* parent = nullptr);
    // Waits for a search still running.
    ~SeatSearchTask() override;

    void start(const SeatGrid& grid, const StudentList& students, int studentCount, const SeatingSettings& settings,
               const SeatingRules& rules, RunnerRandom random);
    bool running() const;

signals:
    void finished(const kelvora::SeatSearchTask::Outcome& outcome);

private:
    void threadFinished();

    QThread* thread_ = nullptr;
    std::shared_ptr<Outcome> outcome_;
};

} // namespace kelvora
