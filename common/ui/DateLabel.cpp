/*
 * Shows a date as centred plain text, converting the text of CivilDate::shown() from UTF-8.
 */
#include "ui/DateLabel.h"

namespace kelvora {

DateLabel::DateLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
}

void DateLabel::showDate(const CivilDate& date)
{
    setText(QString::fromStdString(date.shown()));
}

} // namespace kelvora
