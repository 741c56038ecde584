#pragma once

#include <QFrame>
#include <QPoint>

namespace kelvora {

// A panel the teacher can move: pressing the mouse on it starts a drag, every move shifts
// it by the pointer's movement, releasing ends the drag.
class DraggablePanel : public QFrame {
    Q_OBJECT

public:
    explicit DraggablePanel(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool dragging_ = false;
    QPoint last_;
};

} // namespace kelvora
