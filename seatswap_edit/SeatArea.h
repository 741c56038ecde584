#pragma once

#include <QPoint>
#include <QWidget>

namespace kelvora {

class SeatGridView;

// The seat layout editor's seat area: a clipping viewport holding the large seat panel,
// which the teacher drags around with any mouse button, on a seat or beside it.
class SeatArea : public QWidget {
    Q_OBJECT

public:
    static constexpr int PanelWidth = 2500;
    static constexpr int PanelHeight = 2000;

    explicit SeatArea(QWidget* parent = nullptr);

    SeatGridView& view() const { return *view_; }
    void movePanelTo(const QPoint& topLeft);
    QPoint panelPosition() const;
    void setBackground(const QColor& colour);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void movePanelBy(const QPoint& delta);

    SeatGridView* view_;
    QPoint lastPoint_;
    bool dragging_ = false;
};

} // namespace kelvora
