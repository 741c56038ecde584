/*
 * Builds the fixed 834 by 522 result area once and refills it for each vote item shown. The
 * constructor creates the labels, buttons and bars, including all the answer rows; showItem() then
 * copies a ResultItemSummary into them and hides the rows it has no data for. setPrinting()
 * switches the same widgets between screen and paper looks, so a caller must switch back after
 * taking its picture. Paging and print clicks are handled by whoever connects to the exposed
 * buttons.
 */
#include "ballot_results/ResultPage.h"

#include "ballot_results/ResultBar.h"
#include "ui/FittedTextLabel.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace kelvora {
namespace {

const QColor HeadColour(255, 248, 228);
const QColor RowsColour(240, 246, 255);

// Makes a label at a fixed place in its parent; the parent owns it, so callers that need no later
// access can drop the pointer.
QLabel* label(const QString& text, QWidget* parent, const QRect& geometry, int pixels = 14, bool bold = false)
{
    auto* shown = new QLabel(text, parent);
    // Answers come from a file, and QLabel's default AutoText would render text that looks like
    // HTML as markup.
    shown->setTextFormat(Qt::PlainText);
    shown->setGeometry(geometry);
    QFont font = shown->font();
    font.setPixelSize(pixels);
    font.setBold(bold);
    shown->setFont(font);
    return shown;
}

void paintBackground(QWidget* widget, const QColor& colour)
{
    // A child widget does not paint its palette's Window colour unless auto-fill is on.
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}

// "1".."9", then "0" for the tenth row.
QString rowDigit(int row)
{
    // Row 0 gives 1 % 10 = 1 and row 9 gives 10 % 10 = 0, so each object name ends in a single
    // digit.
    return QString::number((row + 1) % 10);
}

} // namespace

ResultPage::ResultPage(QWidget* parent) : QWidget(parent)
{
    resize(834, 522);
    chart_ = new QWidget(this);
    chart_->setGeometry(0, 0, 834, 522);
    head_ = new QFrame(chart_);
    head_->setFrameShape(QFrame::StyledPanel);
    head_->setGeometry(8, 4, 818, 152);
    paintBackground(head_, HeadColour);
    rowsPanel_ = new QFrame(chart_);
    rowsPanel_->setFrameShape(QFrame::StyledPanel);
    rowsPanel_->setGeometry(8, 160, 818, 356);
    paintBackground(rowsPanel_, RowsColour);

    title_ = label(QStringLiteral("투표 결과"), head_, QRect(12, 6, 200, 30), 22, true);
    previous_ = new QPushButton(QStringLiteral("◁"), head_);
    previous_->setGeometry(330, 8, 40, 28);
    page_ = label(QString(), head_, QRect(374, 8, 70, 28), 16, true);
    page_->setObjectName(QStringLiteral("pageLabel"));
    page_->setAlignment(Qt::AlignCenter);
    next_ = new QPushButton(QStringLiteral("▷"), head_);
    next_->setGeometry(448, 8, 40, 28);
    print_ = new QPushButton(QStringLiteral("인쇄"), head_);
    print_->setGeometry(718, 8, 88, 28);

    // A question may be 499 bytes: it wraps and shrinks in its band before it is cut.
    question_ = new FittedTextLabel(head_);
    question_->setGeometry(10, 40, 798, 70);
    QFont questionFont = font();
    questionFont.setPixelSize(33);
    questionFont.setBold(true);
    question_->setFont(questionFont);
    question_->setObjectName(QStringLiteral("questionLabel"));
    question_->setAlignment(Qt::AlignCenter);
    QPalette red = question_->palette();
    red.setColor(QPalette::WindowText, QColor(220, 0, 0));
    question_->setPalette(red);

    label(QStringLiteral("투표 인원"), head_, QRect(20, 116, 80, 26), 15, true);
    voters_ = label(QStringLiteral("0명"), head_, QRect(100, 116, 120, 26), 15);
    voters_->setObjectName(QStringLiteral("votersLabel"));
    label(QStringLiteral("투표한 날짜"), head_, QRect(560, 116, 100, 26), 15, true);
    date_ = label(QString(), head_, QRect(660, 116, 150, 26), 15);
    date_->setObjectName(QStringLiteral("dateLabel"));

    for (int j = 0; j < VoteList::MaxAnswers; ++j) {
        // Rows are 34 pixels apart: row 0 starts at 8 and row 9 at 314, so with its 28 pixels it
        // ends at 342, inside the 356-pixel panel.
        const int top = 8 + j * 34;
        Row& row = rows_[static_cast<std::size_t>(j)];
        row.rank = label(QString(), rowsPanel_, QRect(10, top, 60, 28), 17, true);
        row.rank->setObjectName(QStringLiteral("Res_rank") + rowDigit(j));
        row.rank->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QPalette rankColour = row.rank->palette();
        rankColour.setColor(QPalette::WindowText, QColor(200, 30, 30));
        row.rank->setPalette(rankColour);
        row.answer = label(QString(), rowsPanel_, QRect(82, top, 150, 28), 16);
        row.answer->setObjectName(QStringLiteral("Results_ans") + rowDigit(j));
        row.bar = new ResultBar(rowsPanel_);
        row.bar->setObjectName(QStringLiteral("Res_prog") + rowDigit(j));
        row.bar->setGeometry(240, top + 3, 470, 22);
        row.count = label(QString(), rowsPanel_, QRect(720, top, 84, 28), 16, true);
        row.count->setObjectName(QStringLiteral("Res_panel") + rowDigit(j));
        row.count->setAlignment(Qt::AlignCenter);
        row.count->setFrameShape(QFrame::Panel);
        row.count->setFrameShadow(QFrame::Sunken);
        row.count->setAutoFillBackground(true);
    }
}

void ResultPage::showItem(const ResultItemSummary& summary, int item, int itemCount)
{
    page_->setText(QStringLiteral("%1 / %2").arg(item + 1).arg(itemCount));
    question_->setFullText(QString::fromStdString(summary.question));
    previous_->setEnabled(item != 0);
    // Item 0 of 3 enables only the next arrow, item 2 only the previous one; a count of 0 or 1
    // leaves both disabled at item 0.
    next_->setEnabled(item < itemCount - 1);
    voters_->setText(QStringLiteral("%1명").arg(summary.voters));
    for (int j = 0; j < VoteList::MaxAnswers; ++j) {
        Row& row = rows_[static_cast<std::size_t>(j)];
        const bool shown = j < static_cast<int>(summary.rows.size());
        row.answer->setText(shown ? QString::fromStdString(summary.rows[static_cast<std::size_t>(j)].label)
                                  : QString());
        if (shown) {
            const ResultItemSummary::Row& data = summary.rows[static_cast<std::size_t>(j)];
            // The maximum is the item's voters, not the best answer's votes: 3 votes out of 4
            // voters are passed as 3 of 4.
            row.bar->setBar(data.votes, summary.barMaximum);
            row.count->setText(QString::number(data.votes));
            row.rank->setText(QString::fromStdString(data.rankLabel));
        }
        // A row's four widgets share one visibility; the bar, count and rank of a hidden row keep
        // their old values until a later item needs the row and overwrites them.
        for (QWidget* element : {static_cast<QWidget*>(row.rank), static_cast<QWidget*>(row.answer),
                                 static_cast<QWidget*>(row.bar), static_cast<QWidget*>(row.count)})
            element->setVisible(shown);
    }
}

void ResultPage::setDate(const QString& date)
{
    date_->setText(date);
}

void ResultPage::setPrinting(bool printing)
{
    // The page number stays, as do the question, voters and date, so a sheet still tells which
    // item it shows.
    for (QWidget* control : {static_cast<QWidget*>(title_), static_cast<QWidget*>(print_),
                             static_cast<QWidget*>(previous_), static_cast<QWidget*>(next_)})
        control->setVisible(!printing);
    paintBackground(head_, printing ? QColor(Qt::white) : HeadColour);
    paintBackground(rowsPanel_, printing ? QColor(Qt::white) : RowsColour);
}

} // namespace kelvora
