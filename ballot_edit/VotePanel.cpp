/*
 * Shows one vote item at a time and turns clicks and typing into calls on editor_, whose list is
 * the panel's one copy of the votes. A button handler changes editor_, calls refresh() to redraw
 * the widgets from it, and emits edited() if the document changed. Typing in the question box runs
 * the other way, from the box into editor_ with no redraw. The music lives in music_ instead and
 * is read from there on request. The constructor must build every row before its first refresh(),
 * which touches their widgets.
 */
#include "ballot_edit/VotePanel.h"

#include "ballot_edit/VoteEditorTexts.h"
#include "ui/GuiTools.h"
#include "ui/HintLabel.h"
#include "ui/MediaChoiceGroup.h"
#include "ui/MediaPreviewButton.h"
#include "ui/StorableTextValidator.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvora {

using gui::plainLabel;

namespace {

constexpr int AnswerListWidth = 120;

QString caption()
{
    return QString::fromUtf8(voteEditorTexts::Caption);
}

// The object name is what the tests look a button up by, so renaming one breaks them. The parent
// owns the button.
QPushButton* button(const QString& text, const char* name, QWidget* parent)
{
    auto* created = new QPushButton(text, parent);
    created->setObjectName(QString::fromLatin1(name));
    return created;
}

} // namespace

VotePanel::VotePanel(Dialogs& dialogs, const QString& startFolder, QWidget* parent)
    : QGroupBox(QStringLiteral("투표 편집하기"), parent)
    , dialogs_(dialogs)
{
    // Kept as a member because refresh() must tell it about each question it loads. The answer box
    // is never filled from a file, so its validator stays local to createAnswerArea().
    questionValidator_ = new StorableTextValidator(VoteList::QuestionByteLimit, this);
    question_ = new QLineEdit(this);
    question_->setObjectName(QStringLiteral("questionBox"));
    question_->setValidator(questionValidator_);
    questionHint_ = new HintLabel(1, this);
    questionHint_->setObjectName(QStringLiteral("questionHint"));
    // A Hangul syllable takes two bytes in CP949: 249 of them make 498 bytes, which leaves one
    // byte for a Latin letter.
    connectHint(questionValidator_, questionHint_, QStringLiteral("문제는 499바이트(한글 249자)까지 쓸 수 있습니다."));

    auto* note = plainLabel(QString::fromUtf8(Note), this);
    note->setObjectName(QStringLiteral("voteNote"));

    auto* layout = new QGridLayout(this);
    layout->setHorizontalSpacing(8);
    layout->setVerticalSpacing(4);
    layout->addWidget(createItemRow(), 0, 0, 1, 2);
    layout->addWidget(plainLabel(QStringLiteral("문제"), this), 1, 0);
    layout->addWidget(question_, 1, 1);
    layout->addWidget(questionHint_, 2, 1);
    layout->addWidget(plainLabel(QStringLiteral("보기"), this), 3, 0, Qt::AlignTop);
    layout->addWidget(createAnswerArea(), 3, 1);
    layout->addWidget(note, 4, 0, 1, 2);
    layout->addWidget(plainLabel(QStringLiteral("배경 음악"), this), 5, 0, Qt::AlignTop);
    layout->addWidget(createMusicRow(dialogs, startFolder), 5, 1);
    layout->setRowStretch(3, 1);
    layout->setColumnStretch(1, 1);

    // textEdited reports typing but not setText(), so the text refresh() puts into the box does
    // not come back as an edit.
    connect(question_, &QLineEdit::textEdited, this, &VotePanel::editQuestion);
    refresh();
}

QWidget* VotePanel::createItemRow()
{
    auto* row = new QWidget(this);
    previous_ = button(QStringLiteral("◁"), "previousItem", row);
    next_ = button(QStringLiteral("▷"), "nextItem", row);
    itemLabel_ = plainLabel({}, row);
    itemLabel_->setObjectName(QStringLiteral("itemLabel"));
    itemLabel_->setAlignment(Qt::AlignCenter);
    // Room for the widest label at five items, so the arrows do not shift while the numbers
    // change.
    itemLabel_->setMinimumWidth(itemLabel_->fontMetrics().horizontalAdvance(QStringLiteral("5 / 5")) + 16);
    auto* add = button(QStringLiteral("투표 추가"), "addItem", row);
    auto* remove = button(QStringLiteral("현재 투표 삭제"), "deleteItem", row);
    for (QPushButton* arrow : {previous_, next_})
        arrow->setFixedWidth(arrow->sizeHint().height() + 8);

    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(previous_);
    layout->addWidget(itemLabel_);
    layout->addWidget(next_);
    layout->addStretch();
    layout->addWidget(add);
    layout->addWidget(remove);

    // Moving between items redraws without emitting edited(), so browsing leaves the document
    // unmodified.
    connect(previous_, &QPushButton::clicked, this, [this] {
        editor_.goBack();
        refresh();
    });
    connect(next_, &QPushButton::clicked, this, [this] {
        editor_.goForward();
        refresh();
    });
    connect(add, &QPushButton::clicked, this, &VotePanel::addItem);
    connect(remove, &QPushButton::clicked, this, &VotePanel::deleteItem);
    return row;
}

QWidget* VotePanel::createAnswerArea()
{
    auto* area = new QWidget(this);
    answers_ = new QListWidget(area);
    answers_->setObjectName(QStringLiteral("answerList"));
    answers_->setFixedWidth(AnswerListWidth);
    auto* validator = new StorableTextValidator(VoteList::AnswerByteLimit, this);
    answer_ = new QLineEdit(area);
    answer_->setObjectName(QStringLiteral("answerBox"));
    answer_->setValidator(validator);
    answerHint_ = new HintLabel(2, area);
    answerHint_->setObjectName(QStringLiteral("answerHint"));
    connectHint(validator, answerHint_, QStringLiteral("보기는 7바이트(한글 3자와 영문 1자)까지 쓸 수 있습니다."));
    auto* add = button(QStringLiteral("추가"), "addAnswer", area);
    auto* remove = button(QStringLiteral("삭제"), "deleteAnswer", area);

    auto* box = new QGridLayout;
    box->setContentsMargins(0, 0, 0, 0);
    box->setVerticalSpacing(4);
    box->addWidget(answer_, 0, 0);
    box->addWidget(add, 0, 1);
    box->addWidget(answerHint_, 1, 0);
    box->addWidget(remove, 1, 1, Qt::AlignTop);
    // The empty third row takes the spare height and keeps the box and its buttons at the top.
    box->setRowStretch(2, 1);
    auto* layout = new QHBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(answers_);
    layout->addLayout(box, 1);

    // Return and the add button share one slot. Qt emits returnPressed only while the validator
    // accepts the text.
    connect(answer_, &QLineEdit::returnPressed, this, &VotePanel::addAnswer);
    connect(add, &QPushButton::clicked, this, &VotePanel::addAnswer);
    connect(remove, &QPushButton::clicked, this, &VotePanel::deleteAnswer);
    return area;
}

QWidget* VotePanel::createMusicRow(Dialogs& dialogs, const QString& startFolder)
{
    auto* row = new QWidget(this);
    music_ = new MediaChoiceGroup(MediaChoice::Kind::Music, dialogs, row);
    music_->setObjectName(QStringLiteral("musicChoice"));
    music_->setMessageCaption(caption());
    // The preview is built on the music group, so music_ has to exist first.
    preview_ = new MediaPreviewButton(*music_, dialogs,
                                      {startFolder, caption(), MediaPreviewButton::MusicEnd::StopAndRewind}, row);
    preview_->setObjectName(QStringLiteral("musicPreview"));
    preview_->setFixedWidth(preview_->sizeHint().height() + 8);

    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(music_, 1);
    layout->addWidget(preview_, 0, Qt::AlignTop);

    // Every one of the four values is written into the file.
    connect(music_, &MediaChoiceGroup::changed, this, &VotePanel::edited);
    return row;
}

// Swaps the validator's own length message for lengthHint and passes other reasons, such as a
// refused separator, through unchanged. The hint label is the connection's context, so the
// connection ends with it.
void VotePanel::connectHint(StorableTextValidator* validator, HintLabel* hint, const QString& lengthHint)
{
    // The validator counts bytes; the teacher is told what that means in letters.
    connect(validator, &StorableTextValidator::refused, hint,
            [=](const QString& why) { hint->showHint(why == validator->lengthHint() ? lengthHint : why); });
}

void VotePanel::setVotes(VoteList votes)
{
    editor_.reset(std::move(votes));
    refresh();
}

// The preview stops first, so the music of the previous document does not play on under the new
// choice.
void VotePanel::setMusic(const MediaChoice& music)
{
    preview_->stopPreview();
    music_->setChoice(music);
}

MediaChoice VotePanel::music() const
{
    return music_->choice();
}

void VotePanel::refresh()
{
    itemLabel_->setText(QString::fromStdString(editor_.itemLabel()));
    previous_->setEnabled(editor_.canGoBack());
    next_->setEnabled(editor_.canGoForward());
    const VoteList::Item& item = editor_.currentItem();
    // A question another editor wrote too long is shown and flagged; it may only shrink,
    // and the save refuses it until it fits.
    const QString question = QString::fromStdString(item.question);
    questionValidator_->allowLoaded(question);
    question_->setText(question);
    // setText() leaves the cursor at the end; moving it to the start shows the beginning of a long
    // question.
    question_->setCursorPosition(0);
    // Clearing the list also drops its selection, so a caller that wants a row selected sets it
    // after refresh().
    answers_->clear();
    for (int i = 0; i < item.answerCount; ++i)
        answers_->addItem(QString::fromStdString(item.answers[static_cast<std::size_t>(i)]));
}

// At five items editor_ refuses and stays as it was, so neither a redraw nor edited() follows the
// warning. Otherwise editor_ has already moved to the new empty item.
void VotePanel::addItem()
{
    if (!editor_.addItem()) {
        dialogs_.message(window(), caption(), QStringLiteral("가능한 투표 개수는 최대 5개 입니다."),
                         Dialogs::Icon::Warning);
        return;
    }
    refresh();
    emit edited();
}

void VotePanel::deleteItem()
{
    if (dialogs_.message(window(), caption(), QStringLiteral("정말로 삭제하시겠습니까?"), Dialogs::Icon::Question,
                         Dialogs::Buttons::YesNo) != Dialogs::Answer::Yes)
        return;
    editor_.deleteCurrentItem();
    refresh();
    // Emitted before the closing message, so the document is already marked while that box is
    // open. Emptying the only item counts as an edit too.
    emit edited();
    dialogs_.message(window(), caption(), QStringLiteral("삭제 완료!"), Dialogs::Icon::Information);
}

// No refresh() here: it would send the cursor back to the start after each key.
void VotePanel::editQuestion(const QString& text)
{
    editor_.setQuestion(text.toStdString());
    emit edited();
}

// On refusal the typed answer stays in the box; it is cleared once the list has taken it. An empty
// box adds an empty answer.
void VotePanel::addAnswer()
{
    if (!editor_.addAnswer(answer_->text().toStdString())) {
        dialogs_.message(window(), caption(), QStringLiteral("각 투표별 가능한 최대 보기 개수는 10개입니다."),
                         Dialogs::Icon::Warning);
        return;
    }
    refresh();
    answer_->clear();
    emit edited();
}

void VotePanel::deleteAnswer()
{
    const QList<QListWidgetItem*> selected = answers_->selectedItems();
    if (selected.isEmpty())
        return;
    // The row is read before refresh() destroys the list's items. Deleting row 1 of a, b, c
    // returns 1, which selects c; deleting again returns 0, which selects a.
    const int selection = editor_.deleteAnswer(answers_->row(selected.first()));
    refresh();
    if (selection >= 0)
        answers_->setCurrentRow(selection);
    emit edited();
}

} // namespace kelvora
