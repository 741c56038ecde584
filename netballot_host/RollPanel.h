#pragma once

#include "netballot_host/engine/StudentRoll.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kelvora {

// The teacher's view of the roll while the vote runs: the students whose number has not
// voted, by number and name (shown here only, never sent to a page), and a way to let a
// number vote again after a dispute.
class RollPanel : public QWidget {
    Q_OBJECT

public:
    explicit RollPanel(QWidget* parent = nullptr);

    void showStudents(const std::vector<StudentRoll::Student>& notVoted);

signals:
    // "다시 투표 허용" with the number typed.
    void releaseRequested(const QString& number);

private:
    void requestRelease();

    QLabel* title_;
    QListWidget* list_;
    QLineEdit* number_;
    QPushButton* release_;
};

} // namespace kelvora
