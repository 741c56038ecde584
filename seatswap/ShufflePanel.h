#pragma once

#include <QFrame>

class QPushButton;

namespace kelvora {

// "RandAll": the auto shuffle's panel with "뒤섞기!"/"그만!", "화면 가리기"/"화면 보이기"
// and "결과 확정!".
class ShufflePanel : public QFrame {
    Q_OBJECT

public:
    static constexpr int Width = 756;
    static constexpr int Height = 80;

    ShufflePanel(const QString& picturePath, QWidget* parent = nullptr);

    QPushButton* shuffleButton() const { return shuffle_; }
    QPushButton* hideButton() const { return hide_; }
    QPushButton* confirmButton() const { return confirm_; }

private:
    QPushButton* shuffle_;
    QPushButton* hide_;
    QPushButton* confirm_;
};

} // namespace kelvora
