#pragma once

#include "ballot_results/engine/ResultItemSummary.h"

#include "core/VoteList.h"

#include <QWidget>

#include <array>

class QFrame;
class QLabel;
class QPushButton;

namespace kelvora {

class FittedTextLabel;

class ResultBar;

// The result area of the viewer: the title, paging, "인쇄", the question, the number of
// voters, the date, and the ten answer rows (rank `Res_rank1`.., answer `Results_ans1`..,
// bar `Res_prog1`.., count `Res_panel1`..; the tenth row ends in 0).
class ResultPage : public QWidget {
    Q_OBJECT

public:
    explicit ResultPage(QWidget* parent = nullptr);

    // Item `item` (0-based) of `itemCount`.
    void showItem(const ResultItemSummary& summary, int item, int itemCount);
    void setDate(const QString& date);
    // For a printed page: title, "인쇄" and the arrows hidden and the panels white.
    void setPrinting(bool printing);

    QPushButton* previousButton() const { return previous_; }
    QPushButton* nextButton() const { return next_; }
    QPushButton* printButton() const { return print_; }
    // The question and the rows, as a picture of the chart is taken.
    QWidget* chartArea() const { return chart_; }

private:
    struct Row {
        QLabel* rank;
        QLabel* answer;
        ResultBar* bar;
        QLabel* count;
    };

    QWidget* chart_;
    QFrame* head_;
    QFrame* rowsPanel_;
    QLabel* title_;
    QLabel* page_;
    FittedTextLabel* question_;
    QLabel* voters_;
    QLabel* date_;
    QPushButton* previous_;
    QPushButton* next_;
    QPushButton* print_;
    std::array<Row, VoteList::MaxAnswers> rows_ {};
};

} // namespace kelvora
