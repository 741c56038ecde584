#pragma once

#include <QFrame>

class QLabel;

namespace kelvora {

// The panel that opens before the vote: how the vote goes, how many items each student
// votes on, and "투표 시작하기". The presentation grows it open and shrinks it closed.
class IntroPanel : public QFrame {
    Q_OBJECT

public:
    static constexpr int Width = 600;

    explicit IntroPanel(QWidget* parent = nullptr);

    // "N개".
    void setItemCount(int count);

signals:
    void startRequested();

private:
    QLabel* count_;
};

} // namespace kelvora
