/*
 * Shows one vote item at a time and filters the keyboard down to single ASCII characters. The
 * answer labels are created once and reused: showItem() and reset() only change their texts.
 * Whether a character counts as a vote is not decided here; the panel just emits keyPressed()
 * while takingKeys_ is set.
 */
#include "ballot/VotingPanel.h"

#include "ui/FittedTextLabel.h"

#include <QKeyEvent>
#include <QLabel>

namespace kelvora {

VotingPanel::VotingPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("votingPanel"));
    setFocusPolicy(Qt::StrongFocus);
    resize(402, 400);
    itemLabel_ = new QLabel(this);
    itemLabel_->setObjectName(QStringLiteral("itemLabel"));
    itemLabel_->setGeometry(0, 0, 402, 24);
    itemLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont itemFont = itemLabel_->font();
    itemFont.setPixelSize(16);
    itemFont.setBold(true);
    itemLabel_->setFont(itemFont);

    question_ = new FittedTextLabel(this);
    question_->setObjectName(QStringLiteral("questionLabel"));
    question_->setGeometry(0, 28, 402, 64);
    QFont questionFont = question_->font();
    questionFont.setPixelSize(22);
    questionFont.setBold(true);
    question_->setFont(questionFont);

    QFont answerFont = font();
    answerFont.setPixelSize(18);
    for (int j = 0; j < VoteList::MaxAnswers; ++j) {
        auto* answer = new FittedTextLabel(this);
        answer->setObjectName(QStringLiteral("answer%1").arg(j + 1));
        answer->setFont(answerFont);
        // Rows are 29 pixels apart and 27 high, so the tenth starts at 361 and ends at 388, inside
        // the 400 pixel panel.
        answer->setGeometry(20, 100 + j * 29, 382, 27);
        answers_[static_cast<std::size_t>(j)] = answer;
    }
}

void VotingPanel::reset(int itemCount)
{
    itemLabel_->setText(QStringLiteral("1 / %1").arg(itemCount));
    question_->setFullText(QStringLiteral("투표 문제"));
    for (FittedTextLabel* answer : answers_)
        answer->setFullText({});
}

void VotingPanel::showItem(const VoteList& votes, int item, int itemCount, int answers)
{
    // The index is not checked here: item must lie within the item table.
    const VoteList::Item& shown = votes.items[static_cast<std::size_t>(item)];
    itemLabel_->setText(QStringLiteral("%1 / %2").arg(item + 1).arg(itemCount));
    question_->setFullText(QString::fromStdString(shown.question));
    for (int j = 0; j < VoteList::MaxAnswers; ++j) {
        FittedTextLabel* answer = answers_[static_cast<std::size_t>(j)];
        // Rows past the item's answers are blanked, or the text of an item with more answers would
        // stay on screen.
        answer->setFullText(j < answers ? QString::fromStdString(VoteList::answerMark(j + 1) + " " +
                                                                 shown.answers[static_cast<std::size_t>(j)])
                                        : QString());
    }
}

void VotingPanel::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    // Ignored events go on to the parent widget, so keys without a character, such as the arrows,
    // can still be handled there.
    if (!takingKeys_ || typed.size() != 1 || typed.at(0).unicode() > 0x7F) {
        event->ignore();
        return;
    }
    emit keyPressed(typed.at(0).toLatin1());
}

} // namespace kelvora
