#pragma once

#include "groupdraw/engine/GroupStartSource.h"

#include <QGroupBox>

class QLabel;

namespace kelvora {

class FittedTextLabel;

// "파일 요약 정보" of the group draw start window: the class, the file's groups, rules,
// remembered rounds, pick round and date; a start from another file says it has no rules.
class GroupSummaryGroup : public QGroupBox {
    Q_OBJECT

public:
    explicit GroupSummaryGroup(QWidget* parent = nullptr);

    // `rules`: how many rules of the file bind a grouping.
    void showDocument(const GroupDrawDocument& document, GroupStartSource::Kind kind, int rules);

private:
    QLabel* students_;
    QLabel* groups_;
    QLabel* rules_;
    QLabel* history_;
    QLabel* picks_;
    QLabel* date_;
    FittedTextLabel* description_;
    QLabel* source_;
};

} // namespace kelvora
