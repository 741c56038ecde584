/*
 * Keeps a value and a maximum and hands both to VoteBarPainter whenever Qt repaints the widget;
 * setBar() only requests that repaint.
 */
#include "ballot_results/ResultBar.h"

#include "ui/VoteBarPainter.h"

#include <QPainter>

namespace kelvora {

ResultBar::ResultBar(QWidget* parent) : QWidget(parent) { }

void ResultBar::setBar(int value, int maximum)
{
    value_ = value;
    maximum_ = maximum;
    update();
}

void ResultBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    VoteBarPainter::paint(painter, rect(), value_, maximum_);
}

} // namespace kelvora
