#include "dutydraw/DraggablePanel.h"

#include <QMouseEvent>

namespace kelvora {

DraggablePanel::DraggablePanel(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
}

void DraggablePanel::mousePressEvent(QMouseEvent* event)
{
    dragging_ = event->button() == Qt::LeftButton;
    // Positions in the parent: the panel moves under the pointer while it is dragged.
    last_ = mapToParent(event->position().toPoint());
}

void DraggablePanel::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_)
        return;
    const QPoint now = mapToParent(event->position().toPoint());
    move(pos() + now - last_);
    last_ = now;
}

void DraggablePanel::mouseReleaseEvent(QMouseEvent*)
{
    dragging_ = false;
}

} // namespace kelvora
