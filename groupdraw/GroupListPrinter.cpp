/*
 * Lays a run's result out in millimetres and paints it through a QPainter opened on the printer.
 * The run's mode picks the layout: groups go to printGroups, while a speaking order and the picks
 * share printNumbered. Both ask Page for a new sheet when they run out of room and keep their own
 * position on it. Page turns millimetres into printer dots, so the layout code works in paper
 * units. Student positions in the run count from zero, and the lookups turn them into the list's
 * one-based rows.
 */
#include "groupdraw/GroupListPrinter.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace kelvora {
namespace {

// Millimetres on the A4 page.
constexpr double PageWidth = 210.0;
constexpr double PageHeight = 297.0;
constexpr double Margin = 18.0;
constexpr double ColumnGap = 8.0;
constexpr double TitleHeight = 12.0;
constexpr double LineHeight = 7.0;
constexpr double BoxPadding = 2.5;
constexpr double BoxGap = 5.0;
constexpr const char* FontFamily = "돋움";

QString nameOf(const StudentList& students, int p)
{
    // Position 0 is row 1. A position outside the list, such as -1 or one past the last student,
    // gives an empty string instead of a read outside the rows.
    const int row = p + 1;
    if (row < 1 || row > students.studentCount())
        return {};
    return QString::fromUtf8(students.cell(row, StudentList::Name).data(),
                             static_cast<int>(students.cell(row, StudentList::Name).size()));
}

QString numberOf(const StudentList& students, int p)
{
    const int row = p + 1;
    if (row < 1 || row > students.studentCount())
        return {};
    return QString::fromUtf8(students.cell(row, StudentList::Number).data(),
                             static_cast<int>(students.cell(row, StudentList::Number).size()));
}

QString titleOf(GroupRun::Mode mode)
{
    switch (mode) {
    case GroupRun::Mode::SpeakingOrder:
        return QStringLiteral("발표 순서");
    case GroupRun::Mode::PickOne:
        return QStringLiteral("한 명 뽑기 결과");
    case GroupRun::Mode::Groups:
        break;
    }
    return QStringLiteral("모둠 정하기 결과");
}

// Draws in millimetres on one printer, page after page.
class Page {
public:
    Page(QPrinter& printer, QPainter& painter, QString title, QString date)
        : printer_(printer)
        , painter_(painter)
        , dots_(printer.resolution() / 25.4)
        , title_(std::move(title))
        , date_(std::move(date))
    {
    }

    // The top of the page's free area, below its title.
    double begin()
    {
        // QPainter::begin has already opened the first sheet, so a new page is asked for only from
        // the second call on; otherwise the print would start with a blank sheet.
        if (pages_++ > 0)
            printer_.newPage();
        text(Margin, Margin, PageWidth - 2 * Margin, TitleHeight, title_, 18, true, Qt::AlignLeft);
        text(Margin, Margin, PageWidth - 2 * Margin, TitleHeight, date_, 10, false, Qt::AlignRight);
        line(Margin, Margin + TitleHeight, PageWidth - Margin, Margin + TitleHeight);
        return Margin + TitleHeight + 4.0;
    }

    static double bottom() { return PageHeight - Margin; }

    void text(double left, double top, double width, double height, const QString& text, double points, bool bold,
              Qt::Alignment align)
    {
        QFont font(QString::fromUtf8(FontFamily));
        font.setPointSizeF(points);
        font.setBold(bold);
        painter_.setFont(font);
        painter_.setPen(Qt::black);
        const QRectF box(left * dots_, top * dots_, width * dots_, height * dots_);
        // A text wider than its box is cut with "…" rather than run into the next column.
        const QString shown = QFontMetricsF(font, &printer_).elidedText(text, Qt::ElideRight, box.width());
        painter_.drawText(box, static_cast<int>(align | Qt::AlignVCenter | Qt::TextSingleLine), shown);
    }

    void line(double x1, double y1, double x2, double y2)
    {
        painter_.setPen(QPen(Qt::black, 0.3 * dots_));
        painter_.drawLine(QPointF(x1 * dots_, y1 * dots_), QPointF(x2 * dots_, y2 * dots_));
    }

    void box(double left, double top, double width, double height)
    {
        painter_.setPen(QPen(Qt::black, 0.3 * dots_));
        painter_.setBrush(Qt::NoBrush);
        painter_.drawRect(QRectF(left * dots_, top * dots_, width * dots_, height * dots_));
    }

private:
    QPrinter& printer_;
    QPainter& painter_;
    // Printer dots per millimetre: the resolution over 25.4, so 600 dpi gives about 23.6.
    double dots_;
    QString title_;
    QString date_;
    int pages_ = 0;
};

// The groups two by two across the page. A pair taller than a page goes on over the next
// pages, its groups' names again with "계속", so no member runs off the paper.
void printGroups(Page& page, const GroupRun& run)
{
    const double width = (PageWidth - 2 * Margin - ColumnGap) / 2;
    const StudentList& students = run.document.students;
    const double pageTop = page.begin();
    // Member lines that a box filling a whole page can hold, one line being kept for the heading.
    // From 34 to 279 mm, less 5 mm of padding, 240 / 7 gives 34 lines, so 33 members; such a box
    // is 7 * 34 + 5 = 243 mm high and ends at 277.
    const auto perBox = static_cast<std::size_t>((Page::bottom() - pageTop - 2 * BoxPadding) / LineHeight) - 1;
    double top = pageTop;
    for (std::size_t first = 0; first < run.groups.size(); first += 2) {
        const std::size_t last = std::min(first + 2, run.groups.size());
        std::size_t tallest = 0;
        for (std::size_t g = first; g < last; ++g)
            tallest = std::max(tallest, run.groups[g].size());
        // The from == 0 test lets a pair of empty groups through once, so their headings are still
        // printed. With 40 members in the taller group the passes start at 0 and 33 and hold 33
        // and 7 lines.
        for (std::size_t from = 0; from == 0 || from < tallest; from += perBox) {
            const std::size_t lines = std::min(tallest - from, perBox);
            // Counted from the taller group plus the heading line, so both frames of the pair line
            // up.
            const double height = LineHeight * static_cast<double>(lines + 1) + 2 * BoxPadding;
            // The second test prevents a page break while the sheet is still unused. After a full
            // box top is 34 + 243 + 5 = 282, past the bottom edge, so its continuation starts a
            // new page.
            if (top + height > Page::bottom() && top > pageTop)
                top = page.begin();
            for (std::size_t g = first; g < last; ++g) {
                const std::vector<int>& members = run.groups[g];
                // The shorter group of the pair has no members left here and gets no box; on the
                // first pass even an empty group gets one.
                if (from > 0 && from >= members.size())
                    continue;
                const double left = Margin + static_cast<double>(g - first) * (width + ColumnGap);
                const QString name = g < run.groupNames.size() ? QString::fromStdString(run.groupNames[g]) : QString();
                const QString head = from == 0 ? QStringLiteral("%1 (%2명)").arg(name).arg(members.size())
                                               : QStringLiteral("%1 (%2명, 계속)").arg(name).arg(members.size());
                page.box(left, top, width, height);
                page.text(left + BoxPadding, top + BoxPadding, width - 2 * BoxPadding, LineHeight, head, 13, true,
                          Qt::AlignLeft);
                const int leader = g < run.leaders.size() ? run.leaders[g] : -1;
                double y = top + BoxPadding + LineHeight;
                for (std::size_t i = from; i < std::min(members.size(), from + perBox); ++i) {
                    const int p = members[i];
                    QString member = QStringLiteral("%1번 %2").arg(numberOf(students, p), nameOf(students, p));
                    if (p == leader)
                        member += QStringLiteral(" (모둠장)");
                    page.text(left + BoxPadding + 3.0, y, width - 2 * BoxPadding - 3.0, LineHeight, member, 11,
                              p == leader, Qt::AlignLeft);
                    y += LineHeight;
                }
            }
            top += height + BoxGap;
        }
    }
}

void printNumbered(Page& page, const StudentList& students, const std::vector<int>& order)
{
    const double width = (PageWidth - 2 * Margin - ColumnGap) / 2;
    double top = page.begin();
    // 245 / 7 gives 35 rows a column and 70 students a page; student 71 opens the next sheet.
    const int perColumn = static_cast<int>((Page::bottom() - top) / LineHeight);
    int row = 0;
    int column = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Checked before a student is placed, so a list that exactly fills a page leaves no blank
        // sheet behind it.
        if (row == perColumn) {
            row = 0;
            if (++column == 2) {
                column = 0;
                top = page.begin();
            }
        }
        const double left = Margin + column * (width + ColumnGap);
        // Number and name are put in by one arg call, so text like %3 inside the number is not
        // taken as the place for the name.
        page.text(
            left, top + row * LineHeight, width, LineHeight,
            QStringLiteral("%1번째   %2번 %3").arg(i + 1).arg(numberOf(students, order[i]), nameOf(students, order[i])),
            12, false, Qt::AlignLeft);
        ++row;
    }
}

} // namespace

void GroupListPrinter::prepare(QPrinter& printer)
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    // Moves the origin from the printable area to the paper's edge, which the layout's own 18 mm
    // margin counts on.
    printer.setFullPage(true);
    printer.setDocName(QStringLiteral("Kelvora"));
}

bool GroupListPrinter::print(QPrinter& printer, const GroupRun& run, const CivilDate& date)
{
    // Set again because a printer dialog may have changed the page since the last call; it has to
    // come before begin, which opens the first sheet.
    prepare(printer);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    QString title = titleOf(run.mode);
    if (!run.document.description.empty() && run.document.description != GroupDrawDocument::DefaultDescription)
        title += QStringLiteral(" - ") + QString::fromStdString(run.document.description);
    Page page(printer, painter, title, QString::fromStdString(date.shown()));
    switch (run.mode) {
    case GroupRun::Mode::Groups:
        printGroups(page, run);
        break;
    case GroupRun::Mode::SpeakingOrder:
        printNumbered(page, run.document.students, run.order);
        break;
    case GroupRun::Mode::PickOne:
        printNumbered(page, run.document.students, run.picked);
        break;
    }
    return painter.end();
}

} // namespace kelvora
