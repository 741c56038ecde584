#pragma once

#include "core/DateSource.h"
#include "core/VoteResult.h"
#include "ui/Dialogs.h"
#include "ui/VoteResultScreen.h"

#include <QFrame>

#include <functional>

class QComboBox;

namespace kelvora {

// The panel at the end of a vote, the same in the vote runner and the networked vote
// host: the reveal mode list with "투표 결과 확인하기!" (the owner opens its
// VoteResultScreen on revealRequested) and "투표 결과 저장", which saves the result that
// setResultSource() yields as a vote result file dated today, atomically, and says
// "저장 성공!" only when the file is on disk.
class VoteEndPanel : public QFrame {
    Q_OBJECT

public:
    static constexpr int Width = 600;
    static constexpr int Height = 330;

    VoteEndPanel(Dialogs& dialogs, const DateSource& dates, QWidget* parent = nullptr);

    void setResultSource(std::function<VoteResult()> source) { source_ = std::move(source); }
    VoteResultScreen::Mode mode() const;

public slots:
    // False when nothing was written: the dialog was cancelled or the save failed.
    bool saveResult();

signals:
    void revealRequested(VoteResultScreen::Mode mode);

private:
    Dialogs& dialogs_;
    const DateSource& dates_;
    std::function<VoteResult()> source_;
    QComboBox* modes_;
    QString lastPath_;
};

} // namespace kelvora
