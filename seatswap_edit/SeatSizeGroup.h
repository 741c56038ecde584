#pragma once

#include <QGroupBox>
#include <QTimer>

class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace kelvora {

// "자리 크기": the direct size ("가로" by "세로") or the stored theme, and the theme's
// description. It is locked until "활성화" unlocks it. Showing values emits nothing.
class SeatSizeGroup : public QGroupBox {
    Q_OBJECT

public:
    // How long typing may pause before the typed size is taken.
    static constexpr int TypingPauseMs = 1000;

    explicit SeatSizeGroup(QWidget* parent = nullptr);

    // Shows a grid's values without applying anything.
    void showValues(int sizeMode, int width, int height, bool themeAvailable, const QString& description);
    // Shows a direct size without applying it (a size the teacher declined goes back).
    void showDirectSize(int width, int height);
    void setDescription(const QString& description);
    void setThemeAvailable(bool available);
    // Selects the theme mode or the direct mode again without a signal.
    void showThemeMode(bool theme);
    int directWidth() const;
    int directHeight() const;
    QPushButton* unlockButton() const { return unlock_; }
    QRadioButton* directChoice() const { return direct_; }
    QRadioButton* themeChoice() const { return theme_; }
    QLabel* description() const { return description_; }

signals:
    // "직접 크기 지정" chosen, or a size chosen while it is: typed and confirmed, stepped,
    // or left after a pause in typing.
    void directSizeChosen(int width, int height);
    void themeChosen();
    void unlockRequested();

private:
    void directChanged();

    QRadioButton* direct_;
    QRadioButton* theme_;
    QSpinBox* width_;
    QSpinBox* height_;
    QLabel* description_;
    QPushButton* unlock_;
    bool showing_ = false;
    QTimer pause_;
    QSpinBox* typing_ = nullptr;
};

} // namespace kelvora
