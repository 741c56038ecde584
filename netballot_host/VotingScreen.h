#pragma once

#include <QWidget>

class QLabel;

namespace kelvora {

// Stage 3: the votes counted so far, and the line that lets the teacher go on.
class VotingScreen : public QWidget {
    Q_OBJECT

public:
    explicit VotingScreen(QWidget* parent = nullptr);

    void showVotes(int received);
    void showAllVoted();
    // Some who were asked to vote left without voting; everyone left has voted.
    void showLostVoters(int lost);
    void hideLines();

private:
    QLabel* voteLabel_;
    QLabel* allVotedLine_;
};

} // namespace kelvora
