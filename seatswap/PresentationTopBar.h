#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace kelvora {

class ClockLabel;
class DateLabel;

// The bar across the top of the presentation: zoom, student list, auto focus, teacher's
// view, the caption list, the date, the clock and "종료".
class PresentationTopBar : public QWidget {
    Q_OBJECT

public:
    explicit PresentationTopBar(QWidget* parent = nullptr);

    // Places the controls for a stage of this width (the bar is client width - 16 wide).
    void placeFor(int clientWidth);

    QPushButton* zoomIn() const { return zoomIn_; }
    QPushButton* zoomOut() const { return zoomOut_; }
    QPushButton* fit() const { return fit_; }
    QPushButton* studentList() const { return studentList_; }
    QCheckBox* autoFocus() const { return autoFocus_; }
    QCheckBox* teachersView() const { return teachersView_; }
    QComboBox* captionList() const { return captions_; }
    DateLabel* date() const { return date_; }
    ClockLabel* clock() const { return clock_; }
    QPushButton* quit() const { return quit_; }

private:
    QPushButton* zoomIn_;
    QPushButton* zoomOut_;
    QPushButton* fit_;
    QPushButton* studentList_;
    QCheckBox* autoFocus_;
    QCheckBox* teachersView_;
    QComboBox* captions_;
    DateLabel* date_;
    ClockLabel* clock_;
    QPushButton* quit_;
};

} // namespace kelvora
