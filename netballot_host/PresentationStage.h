#pragma once

#include <QWidget>

class QPushButton;
class QStackedWidget;

namespace kelvora {

class ContentScreen;
class HostEndPanel;
class JoinScreen;
class StatusPanel;
class VotingScreen;

// The host's 800x600 presentation: the top bar with "종료" and the clock, the stage screen
// of the current stage and the status panel below.
class PresentationStage : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize DesignSize {800, 600};

    explicit PresentationStage(QWidget* parent = nullptr);

    // 1..4: shows that stage's screen and sets the stage bar.
    void showStage(int stage);
    // The screen the end panel's result screen lies over.
    QWidget* screenArea() const;

    JoinScreen* joinScreen() const { return join_; }
    ContentScreen* contentScreen() const { return content_; }
    VotingScreen* votingScreen() const { return voting_; }
    HostEndPanel* endPanel() const { return end_; }
    StatusPanel* status() const { return status_; }
    QPushButton* quitButton() const { return quit_; }

private:
    QWidget* createTopBar();

    QPushButton* quit_ = nullptr;
    QStackedWidget* screens_;
    JoinScreen* join_;
    ContentScreen* content_;
    VotingScreen* voting_;
    HostEndPanel* end_;
    StatusPanel* status_;
};

} // namespace kelvora
