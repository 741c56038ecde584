#pragma once

#include <QWidget>

#include <array>

class QCheckBox;
class QPushButton;
class QSpinBox;

namespace kelvora {

// The seat layout editor's toolbar: zoom, the tools panel, seat plan files, exports,
// print mode, the two views, the screen settings, and a font size of the teacher's own.
class SeatLayoutToolbar : public QWidget {
    Q_OBJECT

public:
    enum Action {
        ZoomIn,
        ZoomOut,
        FitZoom,
        Tools,
        OpenPlan,
        SavePlan,
        ExportText,
        ExportCsv,
        Print,
        StudentsView,
        TeachersView,
        ScreenSettings,
        ActionCount
    };

    static constexpr int Height = 33;
    static constexpr int DefaultFontSize = 10;
    // Hints stay up this long.
    static constexpr int HintMs = 10000;

    explicit SeatLayoutToolbar(QWidget* parent = nullptr);

    QPushButton* button(Action action) const { return buttons_[action]; }
    // The size set by "글꼴크기 지정", or 0 while it is not checked.
    int customFontSize() const;

signals:
    void fontSizeChanged();

private:
    std::array<QPushButton*, ActionCount> buttons_ {};
    QCheckBox* customFont_;
    QSpinBox* fontSize_;
};

} // namespace kelvora
