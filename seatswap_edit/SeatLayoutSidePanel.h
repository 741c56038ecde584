#pragma once

#include "seatswap_edit/engine/SeatCounts.h"
#include "seatswap_edit/engine/SeatLabels.h"

#include <QWidget>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace kelvora {

class SeatSizeGroup;
class SeatStudentPicker;

// The right panel of the seat layout editor: the theme button, the edit modes with their
// hints, the size group, the label modes, the counters, and in their modes the student
// list copy or the fixed seat panel.
class SeatLayoutSidePanel : public QWidget {
    Q_OBJECT

public:
    static constexpr int Width = 217;

    explicit SeatLayoutSidePanel(QWidget* parent = nullptr);

    int editMode() const;
    // Selects a mode without a signal.
    void showEditMode(int mode);
    SeatLabels::Mode labelMode() const;
    void showCounts(const SeatCounts& counts);
    // Shows the student list copy or the fixed seat panel (or neither) for the edit mode.
    void showModePanels(bool picker, bool fixedPanel);

    SeatSizeGroup& sizeGroup() const { return *size_; }
    SeatStudentPicker& picker() const { return *picker_; }
    QGroupBox* fixedPanel() const { return fixedPanel_; }
    QPushButton* themeButton() const { return theme_; }

signals:
    void editModeChosen(int mode);
    void labelModeChosen();
    void fixRequested(bool fixed);
    void closeRequested();

private:
    QGroupBox* createModes();
    QGroupBox* createLabels();
    QWidget* createCounters();
    QGroupBox* createFixedPanel();

    QScrollArea* scroll_ = nullptr;
    QPushButton* theme_ = nullptr;
    QButtonGroup* modes_ = nullptr;
    QButtonGroup* labels_ = nullptr;
    SeatSizeGroup* size_ = nullptr;
    SeatStudentPicker* picker_ = nullptr;
    QGroupBox* fixedPanel_ = nullptr;
    QLabel* counts_[3] = {};
    QLabel* countLines_[3] = {};
};

} // namespace kelvora
