#pragma once

#include <QGroupBox>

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
    explicit SeatSizeGroup(QWidget* parent = nullptr);

    // Shows a grid's values without applying anything.
    void showValues(int sizeMode, int width, int height, bool themeAvailable, const QString& description);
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
    // "직접 크기 지정" chosen, or its size changed while chosen.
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
};

} // namespace kelvora
