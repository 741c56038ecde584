#pragma once

#include "core/DutyList.h"

#include <string>
#include <vector>

namespace kelvora {

// The printed duty list on A4 portrait, in millimetres from the paper's top left corner:
// a framed title band on the first page with the title and the column heads, then one
// band of 5 mm per duty under a dotted rule, continued on as many pages as needed.
class DutyReportLayout {
public:
    static constexpr double PageWidth = 210.0;
    static constexpr double PageHeight = 297.0;
    static constexpr double Margin = 10.0;
    static constexpr double PrintableWidth = 190.0;
    static constexpr double TitleBandHeight = 17.7;
    static constexpr double DetailBandHeight = 5.0;
    static constexpr const char* FontFamily = "돋움";
    static constexpr const char* DefaultTitle = "당번정하기 결과";

    struct Text {
        double left = 0;
        double top = 0;
        double width = 0;
        double height = 0;
        std::string text;
        double pointSize = 10;
        bool bold = false;
        bool centred = false;
    };
    struct Line {
        double x1 = 0;
        double y1 = 0;
        double x2 = 0;
        double y2 = 0;
        bool dotted = false;
    };
    struct Page {
        std::vector<Text> texts;
        std::vector<Line> lines;
    };

    // Every page of the report; there is always at least the first one.
    static std::vector<Page> layOut(const std::string& title, const DutyList& duties);
    // How many detail bands fit on the first page and on each later one.
    static int bandsOnFirstPage();
    static int bandsOnLaterPages();
};

} // namespace kelvora
