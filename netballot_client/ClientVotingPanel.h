#pragma once

#include "core/VoteList.h"

#include <QWidget>

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;

namespace kelvora {

class FittedTextLabel;

// One vote item at a time: the question and a radio button per answer; "다음 ▷" waits
// for a choice. The sending box covers the panel while the vote goes out.
class ClientVotingPanel : public QWidget {
    Q_OBJECT

public:
    explicit ClientVotingPanel(QWidget* parent = nullptr);

    // Shows item `item` (0-based) of the vote, nothing checked.
    void showItem(const VoteList& votes, int item);
    // The checked answer, 0-based; -1 for none.
    int checkedAnswer() const;
    // Plain text over the panel ("투표 결과 전송중..." or why the vote did not go out).
    void showSendingBox(const QString& text);

signals:
    void nextRequested();

private:
    QLabel* itemLabel_;
    FittedTextLabel* question_;
    QButtonGroup* group_;
    std::array<QRadioButton*, VoteList::MaxAnswers> radios_ {};
    std::array<QLabel*, VoteList::MaxAnswers> answers_ {};
    QPushButton* next_;
    QLabel* sending_;
};

} // namespace kelvora
