/*
 * Shows a red note in a height fixed at construction and empties it when a single-shot timer ends.
 */
#include "ui/HintLabel.h"

namespace kelvora {

HintLabel::HintLabel(int lines, QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setStyleSheet(QStringLiteral("color: #c00000;"));
    setWordWrap(lines > 1);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFixedHeight(fontMetrics().lineSpacing() * lines);
    timer_.setSingleShot(true);
    timer_.setInterval(ShownMs);
    connect(&timer_, &QTimer::timeout, this, &QLabel::clear);
}

void HintLabel::showHint(const QString& hint)
{
    setText(hint);
    // Starting a running timer restarts it, so a second hint gets its full time.
    timer_.start();
}

} // namespace kelvora
