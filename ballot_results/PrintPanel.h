#pragma once

#include "core/VoteList.h"

#include <QFrame>

#include <array>

class QCheckBox;

namespace kelvora {

// "투표결과 인쇄하기": which vote items to print, one per page.
class PrintPanel : public QFrame {
    Q_OBJECT

public:
    explicit PrintPanel(QWidget* parent = nullptr);

    // Shows the panel with only the box of `currentItem` (0-based) checked.
    void open(int currentItem);
    void setChecked(int item, bool checked);
    bool isChecked(int item) const;

signals:
    void printRequested();

private:
    std::array<QCheckBox*, VoteList::MaxItems> items_ {};
};

} // namespace kelvora
