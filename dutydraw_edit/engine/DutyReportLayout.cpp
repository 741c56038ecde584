/*
 * Works out where each text and rule of the report goes, in millimetres, without drawing anything.
 * layOut() walks down the duties with `top` as the current height and opens a page when the next
 * band would pass Bottom. The title band takes room on the first page alone, so later pages hold
 * more duties. The two band counts come from the same limit and tolerance as that page test, and
 * have to change along with it.
 */
#include "dutydraw_edit/engine/DutyReportLayout.h"

namespace kelvora {
namespace {

// The lowest edge a band may reach: 297 - 10 = 287 mm.
constexpr double Bottom = DutyReportLayout::PageHeight - DutyReportLayout::Margin;
// Offsets from the left margin, not from the paper's edge: the first head starts at 10 + 1.6 =
// 11.6 mm.
constexpr double ColumnLefts[] = {1.6, 124.4, 160.3};
constexpr double DetailLefts[] = {1.6, 124.6, 160.6};
constexpr double TitleLeft = 2.1;
constexpr double TitleTop = 2.6;
constexpr double TitleWidth = 184.9;
constexpr double TitleHeight = 8.0;
// The heads' 14 pt line is about 5.7 mm high: from 11.2 it ends clear of the band's bottom
// frame line, and below the title's 15 pt line.
constexpr double HeadsTop = 11.2;
constexpr double FrameClearance = 0.5;
constexpr double DetailTop = 0.5;
const char* const Heads[] = {"당번명", "해당 학생", "학생 번호"};

int bandsBetween(double top)
{
    // The tiny addition keeps rounding from losing a band that just fits. First page: (287 - 27.7)
    // / 5 = 51.86, so 51 bands; later pages: 277 / 5 = 55.4, so 55.
    return static_cast<int>((Bottom - top + 1e-9) / DutyReportLayout::DetailBandHeight);
}

// The width a column's text may take: up to the next column, or to the band's end.
double columnWidth(const double* lefts, int column)
{
    // The first head gets 124.4 - 1.6 - 1.0 = 121.8 mm and the last 190 - 160.3 - 1.0 = 28.7 mm;
    // the 1 mm keeps neighbours apart.
    const double end = column + 1 < DutyList::Columns ? lefts[column + 1] : DutyReportLayout::PrintableWidth;
    return end - lefts[column] - 1.0;
}

void addTitleBand(DutyReportLayout::Page& page, const std::string& title)
{
    const double left = DutyReportLayout::Margin;
    const double top = DutyReportLayout::Margin;
    const double right = left + DutyReportLayout::PrintableWidth;
    const double bottom = top + DutyReportLayout::TitleBandHeight;
    page.lines.push_back({left, top, right, top, false});
    page.lines.push_back({left, bottom, right, bottom, false});
    page.lines.push_back({left, top, left, bottom, false});
    page.lines.push_back({right, top, right, bottom, false});
    page.texts.push_back({left + TitleLeft, top + TitleTop, TitleWidth, TitleHeight, title, 15, true, true});
    // The heads' boxes are 17.7 - 11.2 - 0.5 = 6.0 mm high, and the printer shrinks a font whose
    // line is taller.
    for (int column = 0; column < DutyList::Columns; ++column) {
        page.texts.push_back({left + ColumnLefts[column], top + HeadsTop, columnWidth(ColumnLefts, column),
                              DutyReportLayout::TitleBandHeight - HeadsTop - FrameClearance, Heads[column], 14, true,
                              false});
    }
}

void addDetailBand(DutyReportLayout::Page& page, double top, const DutyList& duties, int row)
{
    const double left = DutyReportLayout::Margin;
    // The rule lies on the band's top edge, so the last duty of a page has none below it, and the
    // first duty's rule falls on the title band's bottom line.
    page.lines.push_back({left, top, left + DutyReportLayout::PrintableWidth, top, true});
    for (int column = 0; column < DutyList::Columns; ++column) {
        page.texts.push_back({left + DetailLefts[column], top + DetailTop, columnWidth(DetailLefts, column),
                              DutyReportLayout::DetailBandHeight - DetailTop, duties.cell(row, column), 10, false,
                              false});
    }
}

} // namespace

int DutyReportLayout::bandsOnFirstPage()
{
    return bandsBetween(Margin + TitleBandHeight);
}

int DutyReportLayout::bandsOnLaterPages()
{
    return bandsBetween(Margin);
}

std::vector<DutyReportLayout::Page> DutyReportLayout::layOut(const std::string& title, const DutyList& duties)
{
    std::vector<Page> pages(1);
    addTitleBand(pages.back(), title);
    double top = Margin + TitleBandHeight;
    for (int row = 1; row <= duties.dutyCount(); ++row) {
        // Duty 52 would start at 27.7 + 51 * 5 = 282.7 and end at 287.7, past 287, so it opens the
        // second page.
        if (top + DetailBandHeight > Bottom + 1e-9) {
            pages.emplace_back();
            top = Margin;
        }
        addDetailBand(pages.back(), top, duties, row);
        top += DetailBandHeight;
    }
    return pages;
}

} // namespace kelvora
