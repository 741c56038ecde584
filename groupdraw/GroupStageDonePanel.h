#pragma once

#include "groupdraw/GroupRun.h"

#include <QFrame>

class QLabel;
class QPushButton;

namespace kelvora {

// The strip at the foot of the group draw stage once the draw is shown: what the teacher
// does with the result. Each mode shows the actions that apply to it.
class GroupStageDonePanel : public QFrame {
    Q_OBJECT

public:
    explicit GroupStageDonePanel(QWidget* parent = nullptr);

    // Shows the title and the buttons of the mode.
    void setMode(GroupRun::Mode mode);

    QLabel* title() const { return title_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* printButton() const { return print_; }
    QPushButton* csvButton() const { return csv_; }
    QPushButton* pictureButton() const { return picture_; }
    QPushButton* startScreenButton() const { return startScreen_; }

private:
    QPushButton* addButton(const QString& text, const char* name);

    QLabel* title_;
    QPushButton* save_;
    QPushButton* print_;
    QPushButton* csv_;
    QPushButton* picture_;
    QPushButton* startScreen_;
};

} // namespace kelvora
