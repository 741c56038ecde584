#pragma once

#include "core/SeatChangeDocument.h"
#include "seating/SeatDraw.h"

#include <QObject>

#include <memory>

class QThread;

namespace kelvora {

// The seat search off the user-interface thread: it can take most of a second on a large
// room with the deskmate rule, and the window must keep painting meanwhile. The draw works
// on copies and its outcome, with the generator after its draws, comes back on the thread
// that started it.
class SeatSearchTask : public QObject {
    Q_OBJECT

public:
    explicit SeatSearchTask(QObject* parent = nullptr);
    // Waits for a search still running.
    ~SeatSearchTask() override;

    void start(const SeatChangeDocument& opened, const SeatDraw::Choices& choices);
    bool running() const;

signals:
    void finished(const kelvora::SeatDraw::Outcome& outcome);

private:
    void threadFinished();

    QThread* thread_ = nullptr;
    std::shared_ptr<SeatDraw::Outcome> outcome_;
};

} // namespace kelvora
