/*
 * Turns mouse drags into moves of one oversized child panel. Drags arrive in two ways, through the
 * view's own dragged signal and through this widget's mouse events, and both end in movePanelBy().
 */
#include "seatswap_edit/SeatArea.h"

#include "ui/SeatGridView.h"

#include <QMouseEvent>

namespace kelvora {

SeatArea::SeatArea(QWidget* parent) : QWidget(parent), view_(new SeatGridView(this))
{
    setObjectName(QStringLiteral("seatArea"));
    view_->setObjectName(QStringLiteral("seatPanel"));
    view_->setGeometry(0, 5, PanelWidth, PanelHeight);
    setAutoFillBackground(true);
    setCursor(Qt::SizeAllCursor);
    connect(view_, &SeatGridView::dragged, this, &SeatArea::movePanelBy);
}

void SeatArea::movePanelTo(const QPoint& topLeft)
{
    view_->move(topLeft);
}

QPoint SeatArea::panelPosition() const
{
    return view_->pos();
}

void SeatArea::setBackground(const QColor& colour)
{
    QPalette palette = this->palette();
    // The Window colour is painted behind the panel because the constructor turned on auto-fill.
    palette.setColor(QPalette::Window, colour);
    setPalette(palette);
    view_->setPanelColour(colour);
}

void SeatArea::movePanelBy(const QPoint& delta)
{
    view_->move(view_->pos() + delta);
}

void SeatArea::mousePressEvent(QMouseEvent* event)
{
    dragging_ = true;
    lastPoint_ = event->position().toPoint();
}

void SeatArea::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_)
        return;
    const QPoint point = event->position().toPoint();
    // A press at (100, 100) and a move to (130, 90) shift the panel by (30, -10); the next step
    // then starts from (130, 90).
    movePanelBy(point - lastPoint_);
    lastPoint_ = point;
}

void SeatArea::mouseReleaseEvent(QMouseEvent*)
{
    dragging_ = false;
}

} // namespace kelvora
