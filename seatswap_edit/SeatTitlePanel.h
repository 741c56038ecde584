#pragma once

#include <QFrame>

class QLineEdit;

namespace kelvora {

// "제목 변경": the print title's field; every change shows in the title bar at once.
class SeatTitlePanel : public QFrame {
    Q_OBJECT

public:
    explicit SeatTitlePanel(QWidget* parent = nullptr);

    // Centres the panel in its window, fills the field and puts the focus in it.
    void showFor(const QString& title);
    QLineEdit* field() const { return field_; }

signals:
    void titleChanged(const QString& title);

private:
    QLineEdit* field_;
};

} // namespace kelvora
