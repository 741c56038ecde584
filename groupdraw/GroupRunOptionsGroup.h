#pragma once

#include "groupdraw/GroupRun.h"

#include <QGroupBox>

class QComboBox;
class QRadioButton;
class QSlider;
class QSpinBox;

namespace kelvora {

// "이번 실행 설정": what this run does (groups, a speaking order, picking one), how the
// class is split (a number of groups or a group size), the reveal style and the speed.
// Filled from the file; nothing of it is written back.
class GroupRunOptionsGroup : public QGroupBox {
    Q_OBJECT

public:
    explicit GroupRunOptionsGroup(QWidget* parent = nullptr);

    void showSettings(const GroupSettings& settings);

    GroupRun::Mode mode() const;
    GroupSettings::Style style() const;
    int speed() const;
    // The file's settings with this run's split.
    GroupSettings split(GroupSettings settings) const;

signals:
    void modeChanged();
    // The number of groups or their size changed.
    void splitChanged();

private:
    void showMode();

    QComboBox* mode_;
    QRadioButton* byCount_;
    QRadioButton* bySize_;
    QSpinBox* count_;
    QSpinBox* size_;
    QComboBox* style_;
    QSlider* speed_;
};

} // namespace kelvora
