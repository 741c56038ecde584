#pragma once

#include <QWidget>

class QPushButton;

namespace kelvora {

// A title and a text, with an optional button: the thanks and the end panels.
class NoticePanel : public QWidget {
    Q_OBJECT

public:
    NoticePanel(const QString& title, const QString& text, const QString& button = {}, QWidget* parent = nullptr);

    QPushButton* button() const { return button_; }

private:
    QPushButton* button_ = nullptr;
};

} // namespace kelvora
