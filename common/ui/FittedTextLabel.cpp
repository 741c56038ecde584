/*
 * Fits a text of any length into a fixed box by measuring and drawing it with the same line
 * breaker. A new text, a resize, an outside font change or a tooltip switch leads to refit(),
 * which tries sizes from largestFont_ downwards and then sets the font, the full or cut text and
 * the tooltip. paintEvent() passes the result through wrap() again, so painting follows the
 * measured breaks. largestFont_ is kept apart from the shrunk shownFont_, which lets the text grow
 * back when the box does.
 */
#include "ui/FittedTextLabel.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QScopedValueRollback>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>

namespace kelvora {
namespace {

// One line's step, rounded up as Qt's own text layout rounds each line.
int lineStep(const QFont& font)
{
    const QFontMetricsF metrics(font);
    // lineSpacing() is height() plus the leading, so height() is the larger of the two for a font
    // with negative leading.
    return qCeil(std::max(metrics.lineSpacing(), metrics.height()));
}

int textHeight(const QFont& font, int lines)
{
    return std::max(0, lines) * lineStep(font);
}

struct WrappedLine {
    int start = 0;
    QString text;
};

// The lines of the text laid out `width` wide, breaking at spaces and, for a word longer
// than a line, inside it; no more lines than fit `maxHeight` when that is given.
QList<WrappedLine> wrap(const QString& text, const QFont& font, int width, int maxHeight = -1)
{
    QList<WrappedLine> lines;
    // Tells whether one more line fits: with a line step of 20 and a maxHeight of 50, two lines go
    // in (40) and the third is refused (60).
    const auto room = [&] {
        return maxHeight < 0 || textHeight(font, static_cast<int>(lines.size()) + 1) <= maxHeight;
    };
    int offset = 0;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        if (paragraph.isEmpty() && room())
            lines.append({offset, QString()});
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid() && room(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines.append({offset + line.textStart(), paragraph.mid(line.textStart(), line.textLength())});
        }
        layout.endLayout();
        // The extra 1 stands for the newline that split() took away, so start stays an index into
        // the whole text: in "ab\ncd" the second paragraph begins at 3. cutToFit() relies on this.
        offset += static_cast<int>(paragraph.size()) + 1;
    }
    return lines;
}

int pixelSizeOf(const QFont& font)
{
    // pixelSize() is -1 for a font set in points; QFontInfo then gives the resolved size.
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
}

} // namespace

FittedTextLabel::FittedTextLabel(QWidget* parent, int minimumPixelSize)
    : QLabel(parent)
    , largestFont_(font())
    , minimumPixelSize_(minimumPixelSize)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
}

void FittedTextLabel::setFullText(const QString& text)
{
    fullText_ = text;
    refit();
}

void FittedTextLabel::setToolTipAlways(bool always)
{
    toolTipAlways_ = always;
    refit();
}

int FittedTextLabel::fittingPixelSize(const QString& text, QFont font, const QSize& box, int largest, int smallest)
{
    // The text is wrapped afresh at each size, because the breaks move with the font.
    for (int size = largest; size >= smallest; --size) {
        font.setPixelSize(size);
        const QFontMetrics metrics(font);
        const QList<WrappedLine> lines = wrap(text, font, box.width());
        bool fits = textHeight(font, static_cast<int>(lines.size())) <= box.height();
        // Height alone is not enough: a single character wider than the box cannot be broken, so
        // each line's width is checked as well.
        for (const WrappedLine& line : lines)
            fits = fits && metrics.horizontalAdvance(line.text.trimmed()) <= box.width();
        if (fits)
            return size;
    }
    return 0;
}

QString FittedTextLabel::fitLine(QFont& font, const QString& text, int width, int smallest)
{
    const int largest = pixelSizeOf(font);
    // min() lets the loop run at least once: a font of 12 with a smallest of 14 is tried at 12 and
    // not enlarged. The caller's font is left at the last size tried, ready for painting the
    // returned text.
    for (int size = largest; size >= std::min(smallest, largest); --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).horizontalAdvance(text) <= width)
            return text;
    }
    return QFontMetrics(font).elidedText(text, Qt::ElideRight, width);
}

QString FittedTextLabel::cutToFit(const QFont& font, const QSize& box) const
{
    const QFontMetrics metrics(font);
    QList<WrappedLine> lines = wrap(fullText_, font, box.width(), box.height());
    // Not even one line fits the height, so the whole text becomes a single elided line.
    if (lines.isEmpty())
        return metrics.elidedText(fullText_.simplified(), Qt::ElideRight, box.width());
    // The last line that fits takes the rest of the text, cut with "…".
    lines.last().text = metrics.elidedText(fullText_.mid(lines.last().start).simplified(), Qt::ElideRight, box.width());
    QStringList shown;
    for (const WrappedLine& line : lines)
        shown << line.text.trimmed();
    return shown.join(QLatin1Char('\n'));
}

void FittedTextLabel::refit()
{
    // setFont() below comes back as a FontChange; the guard keeps changeEvent() from taking the
    // shrunk font for an outside one and calling refit() again.
    const QScopedValueRollback guard(fitting_, true);
    const QSize box = contentsRect().size();
    const int largest = pixelSizeOf(largestFont_);
    const int smallest = std::min(minimumPixelSize_, largest);
    int size = fittingPixelSize(fullText_, largestFont_, box, largest, smallest);
    cut_ = size == 0;
    if (cut_)
        size = smallest;
    QFont shown = largestFont_;
    shown.setPixelSize(size);
    shownFont_ = shown;
    QLabel::setFont(shown);
    shownPixelSize_ = size;
    // Paragraph breaks stay; a cut text keeps its whole form in the tooltip, escaped so
    // that it shows as typed.
    setText(cut_ ? cutToFit(shown, box) : fullText_);
    const bool tip = (cut_ || toolTipAlways_) && !fullText_.isEmpty();
    setToolTip(tip ? QStringLiteral("<p style=\"white-space:pre-wrap\">%1</p>").arg(fullText_.toHtmlEscaped())
                   : QString());
}

void FittedTextLabel::paintEvent(QPaintEvent*)
{
    // Painted here rather than by QLabel, so the lines are exactly the ones measured, a word
    // longer than a line included.
    QPainter painter(this);
    drawFrame(&painter);
    const QRect box = contentsRect();
    const QFontMetrics metrics(font());
    const QList<WrappedLine> lines = wrap(text(), font(), box.width());
    const int height = textHeight(font(), static_cast<int>(lines.size()));
    int top = box.top();
    if (alignment() & Qt::AlignVCenter)
        top += (box.height() - height) / 2;
    else if (alignment() & Qt::AlignBottom)
        top += box.height() - height;
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    for (const WrappedLine& line : lines) {
        const QString shown = line.text.trimmed();
        const int width = metrics.horizontalAdvance(shown);
        int left = box.left();
        if (alignment() & Qt::AlignHCenter)
            left += (box.width() - width) / 2;
        else if (alignment() & Qt::AlignRight)
            left += box.width() - width;
        // drawText() at a point takes the baseline, so the ascent is added to the line's top.
        painter.drawText(QPoint(left, top + metrics.ascent()), shown);
        top += lineStep(font());
    }
}

void FittedTextLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    refit();
}

// A FontChange that leaves shownFont_ in place is ignored; otherwise the shrunk size would become
// the largest and the text could not grow back.
void FittedTextLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    // A font set from outside is the new largest size.
    if (event->type() == QEvent::FontChange && !fitting_ && font() != shownFont_) {
        largestFont_ = font();
        refit();
    }
}

} // namespace kelvora
