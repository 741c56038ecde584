/*
 * Builds one fixed-height row of print controls with a note beside it, and leaves the actual work
 * to others. Clicks on the print, title and close buttons are passed on as the bar's own signals,
 * while the zoom buttons and the black-and-white box are handed out through accessors for their
 * users to connect.
 */
#include "seatswap_edit/SeatPrintBar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace kelvora {

SeatPrintBar::SeatPrintBar(QWidget* parent)
    : QWidget(parent)
    , zoomIn_(new QPushButton(QStringLiteral("확대"), this))
    , zoomOut_(new QPushButton(QStringLiteral("축소"), this))
    , blackAndWhite_(new QCheckBox(QStringLiteral("흑백인쇄"), this))
{
    setObjectName(QStringLiteral("printBar"));
    setFixedHeight(Height);
    zoomIn_->setObjectName(QStringLiteral("printZoomIn"));
    zoomOut_->setObjectName(QStringLiteral("printZoomOut"));
    blackAndWhite_->setObjectName(QStringLiteral("blackAndWhite"));
    auto* print = new QPushButton(QStringLiteral("인쇄"), this);
    print->setObjectName(QStringLiteral("printNow"));
    auto* title = new QPushButton(QStringLiteral("제목변경"), this);
    title->setObjectName(QStringLiteral("changeTitle"));
    auto* close = new QPushButton(QStringLiteral("닫기"), this);
    close->setObjectName(QStringLiteral("closePrint"));
    auto* note = new QLabel(
        QStringLiteral("인쇄할 부분만 보이도록 화면 크기와 자리 화면 위치를 조절해 주세요.\r\n화면 크기에 "
                       "맞추어 출력됩니다.\r\n※주의 : 화면이 너무 크면 출력시 화면이 잘릴 수도 "
                       "있습니다."),
        this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    // A braced list in a range-for needs a single element type, so the buttons and the check box
    // are cast to QWidget*. The list order is their order in the row.
    for (QWidget* widget :
         {static_cast<QWidget*>(zoomIn_), static_cast<QWidget*>(zoomOut_), static_cast<QWidget*>(print),
          static_cast<QWidget*>(title), static_cast<QWidget*>(close), static_cast<QWidget*>(blackAndWhite_)})
        layout->addWidget(widget);
    layout->addSpacing(10);
    // Stretch 1 gives the note the spare width, so the buttons do not grow with the window.
    layout->addWidget(note, 1);
    connect(print, &QPushButton::clicked, this, &SeatPrintBar::printRequested);
    connect(title, &QPushButton::clicked, this, &SeatPrintBar::titleChangeRequested);
    connect(close, &QPushButton::clicked, this, &SeatPrintBar::closeRequested);
}

} // namespace kelvora
