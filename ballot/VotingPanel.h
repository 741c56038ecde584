#pragma once

#include "core/VoteList.h"

#include <QWidget>

#include <array>

class QLabel;

namespace kelvora {

class FittedTextLabel;

// The voting stage: the item label, the question and the ten answer rows of the item the
// voter is on. While it takes keys, every typed character is handed on as keyPressed().
class VotingPanel : public QWidget {
    Q_OBJECT

public:
    explicit VotingPanel(QWidget* parent = nullptr);

    // The stage before the first voter: "1 / N", "투표 문제" and no answers.
    void reset(int itemCount);
    // Item `item` (0-based) of `votes`, with at most `answers` rows.
    void showItem(const VoteList& votes, int item, int itemCount, int answers);
    void setTakingKeys(bool taking) { takingKeys_ = taking; }
    bool takingKeys() const { return takingKeys_; }

signals:
    void keyPressed(char key);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* itemLabel_;
    FittedTextLabel* question_;
    std::array<FittedTextLabel*, VoteList::MaxAnswers> answers_ {};
    bool takingKeys_ = false;
};

} // namespace kelvora
