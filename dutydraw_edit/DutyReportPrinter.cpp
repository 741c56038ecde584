/*
 * Draws the pages computed by DutyReportLayout::layOut on a QPrinter. The layout speaks in
 * millimetres from the paper's corner; the printer's resolution turns them into device pixels,
 * while font sizes stay in points. print() calls prepare() itself before the painter begins, then
 * draws each page's lines followed by its texts.
 */
#include "dutydraw_edit/DutyReportPrinter.h"

#include "dutydraw_edit/engine/DutyReportLayout.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace kelvora {
namespace {

constexpr double LineWidthMm = 0.2;
// Lower limit for the shrinking in print(); a text held at this size may still be taller than its
// box.
constexpr double MinimumPoints = 6.0;

} // namespace

void DutyReportPrinter::prepare(QPrinter& printer)
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    // Puts the painter's origin at the paper's edge. The layout already adds its own margin, so a
    // printer margin on top would shift everything.
    printer.setFullPage(true);
    printer.setDocName(QStringLiteral("Kelvora"));
}

bool DutyReportPrinter::print(QPrinter& printer, const std::string& title, const DutyList& duties)
{
    // Has to come before begin(), as page size and full page mode settle the coordinates the
    // painter works in.
    prepare(printer);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // Lengths are millimetres, turned into device pixels here; fonts keep their points.
    const double dots = printer.resolution() / 25.4;
    // At 1200 dpi a millimetre is 1200 / 25.4, about 47.2 pixels, so a 5 mm band is about 236
    // pixels high.
    const auto rect = [dots](double left, double top, double width, double height) {
        return QRectF(left * dots, top * dots, width * dots, height * dots);
    };
    bool first = true;
    for (const auto& page : DutyReportLayout::layOut(title, duties)) {
        // begin() has already opened the first page; a newPage() there would leave a blank sheet
        // in front.
        if (!first)
            printer.newPage();
        first = false;
        for (const auto& line : page.lines) {
            QPen pen(Qt::black, LineWidthMm * dots, line.dotted ? Qt::DotLine : Qt::SolidLine);
            painter.setPen(pen);
            painter.drawLine(QPointF(line.x1 * dots, line.y1 * dots), QPointF(line.x2 * dots, line.y2 * dots));
        }
        painter.setPen(Qt::black);
        for (const auto& text : page.texts) {
            QFont font(QString::fromUtf8(DutyReportLayout::FontFamily));
            font.setPointSizeF(text.pointSize);
            font.setBold(text.bold);
            // A font taller than its box would run over the band's frame line: shrink it.
            const double lineHeight = QFontMetricsF(font, &printer).height();
            if (lineHeight > text.height * dots)
                font.setPointSizeF(std::max(MinimumPoints, text.pointSize * text.height * dots / lineHeight));
            painter.setFont(font);
            const int align = Qt::AlignTop | (text.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::TextSingleLine;
            painter.drawText(rect(text.left, text.top, text.width, text.height), align,
                             QString::fromStdString(text.text));
        }
    }
    return painter.end();
}

} // namespace kelvora
