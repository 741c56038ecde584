#pragma once

#include <QObject>
#include <QTimer>

class QWidget;

namespace kelvora {

class StageActions;

// The opening of the presentation: a pause, the music, the viewport growing open, the
// seats popping up one by one and the start banner.
class IntroSequence : public QObject {
    Q_OBJECT

public:
    IntroSequence(StageActions& stage, QWidget* banner, QObject* parent = nullptr);

    // Timer intervals from the stage's timings; the intro starts with its delay.
    void start();
    void stop();
    int seatsShown() const { return counter_; }

signals:
    // The banner is gone: the reveal style may begin.
    void finished();

private:
    void delayTick();
    void musicTick();
    void growTick();
    void seatTick();
    void bannerTick();
    void showBanner();

    StageActions& stage_;
    QWidget* banner_;
    QTimer delay_;
    QTimer music_;
    QTimer grow_;
    QTimer seats_;
    QTimer bannerTimer_;
    int counter_ = 0;
    int seatsToShow_ = 0;
};

} // namespace kelvora
