/*
 * Shows one vote item at a time as a question with a grid of radio buttons. The widgets are built
 * once and showItem refills them, so it has to run before the panel is used: it hides the surplus
 * radios and disables Next. Checking an answer enables Next, whose click emits nextRequested, and
 * checkedAnswer then gives the chosen row. showSendingBox lays a message over the panel until the
 * following showItem removes it.
 */
#include "netballot_client/ClientVotingPanel.h"

#include "ui/FittedTextLabel.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kelvora {

ClientVotingPanel::ClientVotingPanel(QWidget* parent) : QWidget(parent)
{
    auto* title = new QLabel(QStringLiteral("투표해 주세요!"), this);
    QFont titleFont = title->font();
    titleFont.setPointSize(18);
    titleFont.setBold(true);
    title->setFont(titleFont);
    itemLabel_ = new QLabel(this);
    itemLabel_->setObjectName(QStringLiteral("itemLabel"));
    // A question may be 499 bytes: three lines that shrink before they are cut, so the
    // answers never move off the window.
    question_ = new FittedTextLabel(this, 12);
    question_->setObjectName(QStringLiteral("questionLabel"));
    QFont questionFont = question_->font();
    questionFont.setPointSize(14);
    questionFont.setBold(true);
    question_->setFont(questionFont);
    // Measured from the font set just above; a later font change would need a new height.
    question_->setFixedHeight(3 * QFontMetrics(questionFont).lineSpacing());
    question_->setStyleSheet(QStringLiteral("color: #c00000;"));

    group_ = new QButtonGroup(this);
    auto* rows = new QGridLayout;
    for (int row = 0; row < VoteList::MaxAnswers; ++row) {
        auto* radio = new QRadioButton(this);
        radio->setObjectName(QStringLiteral("answerRadio%1").arg(row + 1));
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("answerLabel%1").arg(row + 1));
        label->setTextFormat(Qt::PlainText);
        label->setBuddy(radio);
        QFont answerFont = label->font();
        answerFont.setPointSize(13);
        label->setFont(answerFont);
        // The button id is the zero-based row, which checkedAnswer returns, while the object names
        // and answer marks count from 1.
        group_->addButton(radio, row);
        radios_[static_cast<std::size_t>(row)] = radio;
        answers_[static_cast<std::size_t>(row)] = label;
        // Five answers fill a column pair before the next begins: row 7 lands in grid row 2, with
        // its radio in column 2 and its label in column 3.
        rows->addWidget(radio, row % 5, (row / 5) * 2);
        rows->addWidget(label, row % 5, (row / 5) * 2 + 1);
    }
    rows->setColumnStretch(1, 1);
    rows->setColumnStretch(3, 1);
    next_ = new QPushButton(QStringLiteral("다음 ▷"), this);
    next_->setObjectName(QStringLiteral("nextButton"));
    next_->setMinimumSize(110, 40);

    auto* head = new QHBoxLayout;
    head->addWidget(title, 1);
    head->addWidget(itemLabel_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(30, 16, 30, 16);
    layout->addLayout(head);
    layout->addWidget(question_);
    layout->addSpacing(10);
    layout->addLayout(rows);
    layout->addStretch(1);
    layout->addWidget(next_, 0, Qt::AlignRight);

    // Kept out of the layout and placed by fixed geometry, so it floats over the answers and
    // showing it moves nothing.
    sending_ = new QLabel(this);
    sending_->setObjectName(QStringLiteral("sendingBox"));
    sending_->setTextFormat(Qt::PlainText);
    sending_->setWordWrap(true);
    sending_->setAlignment(Qt::AlignCenter);
    sending_->setFrameShape(QFrame::Box);
    sending_->setAutoFillBackground(true);
    sending_->setStyleSheet(QStringLiteral("background: #fffbe0; padding: 8px;"));
    sending_->setGeometry(100, 140, 440, 100);
    sending_->hide();

    // Any way an answer becomes checked counts: the mouse, the keyboard or an assistive tool,
    // which toggles without a click.
    connect(group_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        // The signal also fires for a button that loses its check, including when showItem clears
        // the rows; those must not enable Next.
        if (checked)
            next_->setEnabled(true);
    });
    connect(next_, &QPushButton::clicked, this, &ClientVotingPanel::nextRequested);
}

void ClientVotingPanel::showItem(const VoteList& votes, int item)
{
    const auto& shown = votes.items.at(static_cast<std::size_t>(item));
    itemLabel_->setText(QStringLiteral("%1 / %2").arg(item + 1).arg(votes.count));
    question_->setFullText(QString::fromStdString(shown.question));
    // An exclusive group does not let its checked button be unchecked, so the previous item's
    // choice would survive the loop. Exclusivity returns once all rows are cleared.
    group_->setExclusive(false);
    for (int row = 0; row < VoteList::MaxAnswers; ++row) {
        QRadioButton* radio = radios_[static_cast<std::size_t>(row)];
        radio->setChecked(false);
        const bool exists = row < shown.answerCount;
        radio->setVisible(exists);
        answers_[static_cast<std::size_t>(row)]->setText(
            exists ? QString::fromStdString(VoteList::answerMark(row + 1) + " " +
                                            shown.answers[static_cast<std::size_t>(row)])
                   : QString());
    }
    group_->setExclusive(true);
    next_->setEnabled(false);
    sending_->hide();
}

int ClientVotingPanel::checkedAnswer() const
{
    // Gives -1 while no answer is checked.
    return group_->checkedId();
}

void ClientVotingPanel::showSendingBox(const QString& text)
{
    next_->setEnabled(false);
    sending_->setText(text);
    sending_->show();
    sending_->raise();
}

} // namespace kelvora
