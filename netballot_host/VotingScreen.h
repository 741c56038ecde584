#pragma once

#include <QWidget>

class QLabel;

namespace kelvora {

class RollPanel;

// Stage 3: the votes counted so far, the votes still owed, and the line that lets the
// teacher go on.
class VotingScreen : public QWidget {
    Q_OBJECT

public:
    explicit VotingScreen(QWidget* parent = nullptr);

    // notVoted: those asked to vote who have not; the line is hidden while it is 0.
    void showVotes(int received, int notVoted);
    void showAllVoted();
    // No new vote for a while: the teacher may end with the votes received.
    void showEarlyEnd(int notVoted, int quietSeconds);
    // Some who were asked to vote left without voting; everyone left has voted.
    void showLostVoters(int lost);
    void hideLines();
    // The roll of one student, one vote; hidden when the vote has none.
    RollPanel* rollPanel() const { return roll_; }

private:
    QLabel* voteLabel_;
    QLabel* owedLabel_;
    QLabel* allVotedLine_;
    RollPanel* roll_;
};

} // namespace kelvora
