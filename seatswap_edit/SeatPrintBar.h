#pragma once

#include <QWidget>

class QCheckBox;
class QPushButton;

namespace kelvora {

// The bar under the seat area in print mode: zoom, "인쇄", "제목변경", "닫기", "흑백인쇄" and
// the note on framing the page.
class SeatPrintBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int Height = 58;

    explicit SeatPrintBar(QWidget* parent = nullptr);

    QPushButton* zoomIn() const { return zoomIn_; }
    QPushButton* zoomOut() const { return zoomOut_; }
    QCheckBox* blackAndWhite() const { return blackAndWhite_; }

signals:
    void printRequested();
    void titleChangeRequested();
    void closeRequested();

private:
    QPushButton* zoomIn_;
    QPushButton* zoomOut_;
    QCheckBox* blackAndWhite_;
};

} // namespace kelvora
