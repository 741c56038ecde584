#pragma once

#include <QGroupBox>

class QLabel;
class QPushButton;

namespace kelvora {

// "자리 편집": the button that opens the seat layout editor and the two check items that
// warn about an unfinished seating, red while raised and grey once cleared.
class SeatCheckPanel : public QGroupBox {
    Q_OBJECT

public:
    enum Item { NotAllPlaced = 0, StudentCountChanged = 1 };

    explicit SeatCheckPanel(QWidget* parent = nullptr);

    void setRaised(Item item, bool raised);
    bool isRaised(Item item) const;
    QPushButton* editButton() const { return edit_; }

signals:
    void editRequested();

private:
    QPushButton* edit_;
    QLabel* items_[2];
};

} // namespace kelvora
