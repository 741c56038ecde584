#pragma once

#include "ballot_edit/engine/VoteListEditor.h"
#include "core/MediaChoice.h"
#include "ui/Dialogs.h"

#include <QGroupBox>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kelvora {

class HintLabel;
class MediaChoiceGroup;
class MediaPreviewButton;
class StorableTextValidator;

// "투표 편집하기": the vote items one at a time (question and answers), adding and deleting
// items and answers, and the background music with its preview. The rules live in
// VoteListEditor; the panel shows it and asks the questions.
class VotePanel : public QGroupBox {
    Q_OBJECT

public:
    static constexpr const char* Note =
        "* 문제 개수는 최대 5개까지 가능합니다.\n* 각 문제당 보기 개수는 최대 10개까지 가능합니다.";

    // startFolder: where the built-in music is found for the preview.
    VotePanel(Dialogs& dialogs, const QString& startFolder, QWidget* parent = nullptr);

    // Shows a new or opened list from its first item; this is no edit.
    void setVotes(VoteList votes);
    const VoteList& votes() const { return editor_.list(); }
    void setMusic(const MediaChoice& music);
    MediaChoice music() const;

signals:
    // An edit that marks the document modified.
    void edited();

private:
    QWidget* createItemRow();
    QWidget* createAnswerArea();
    QWidget* createMusicRow(Dialogs& dialogs, const QString& startFolder);
    void connectHint(StorableTextValidator* validator, HintLabel* hint, const QString& lengthHint);
    void refresh();

    void addItem();
    void deleteItem();
    void editQuestion(const QString& text);
    void addAnswer();
    void deleteAnswer();

    Dialogs& dialogs_;
    VoteListEditor editor_;
    QPushButton* previous_ = nullptr;
    QLabel* itemLabel_ = nullptr;
    QPushButton* next_ = nullptr;
    QLineEdit* question_ = nullptr;
    StorableTextValidator* questionValidator_ = nullptr;
    HintLabel* questionHint_ = nullptr;
    QListWidget* answers_ = nullptr;
    QLineEdit* answer_ = nullptr;
    HintLabel* answerHint_ = nullptr;
    MediaChoiceGroup* music_ = nullptr;
    MediaPreviewButton* preview_ = nullptr;
};

} // namespace kelvora
