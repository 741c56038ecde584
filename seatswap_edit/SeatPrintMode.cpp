/*
 * Switches the window between its normal controls and a print view, and prints a picture of the
 * window. Whether the mode is on is not stored separately: it is read from the print bar's
 * visibility, just as the title is read from the title label. Both enter() and leave() therefore
 * change the widgets first and emit paletteChanged last, so that listeners asking blackAndWhite()
 * get the new answer.
 */
#include "seatswap_edit/SeatPrintMode.h"

#include "seatswap_edit/SeatEditorTexts.h"
#include "seatswap_edit/SeatPrintBar.h"
#include "seatswap_edit/SeatTitlePanel.h"
#include "ui/PrintFailure.h"

#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPrinter>
#include <QSignalBlocker>

namespace kelvora {

SeatPrintMode::SeatPrintMode(Dialogs& dialogs, QWidget* window)
    : QObject(window)
    , dialogs_(dialogs)
    , window_(window)
    , titleBar_(new QLabel(QString::fromUtf8(DefaultTitle), window))
    , printBar_(new SeatPrintBar(window))
    , titlePanel_(new SeatTitlePanel(window))
{
    titleBar_->setObjectName(QStringLiteral("printTitleBar"));
    // Plain text keeps a typed title such as "<b>1</b>" from being taken as markup.
    titleBar_->setTextFormat(Qt::PlainText);
    titleBar_->setAlignment(Qt::AlignCenter);
    titleBar_->setFixedHeight(TitleBarHeight);
    QFont font = titleBar_->font();
    font.setBold(true);
    font.setPixelSize(20);
    titleBar_->setFont(font);
    titleBar_->setAutoFillBackground(true);
    titleBar_->hide();
    printBar_->hide();
    titlePanel_->hide();

    connect(printBar_->blackAndWhite(), &QCheckBox::toggled, this, &SeatPrintMode::paletteChanged);
    connect(printBar_, &SeatPrintBar::printRequested, this, &SeatPrintMode::print);
    connect(printBar_, &SeatPrintBar::closeRequested, this, &SeatPrintMode::leave);
    connect(printBar_, &SeatPrintBar::titleChangeRequested, this, [this] { titlePanel_->showFor(titleBar_->text()); });
    connect(titlePanel_, &SeatTitlePanel::titleChanged, titleBar_, &QLabel::setText);
}

bool SeatPrintMode::isActive() const
{
    // isVisibleTo ignores whether the window itself is shown, so the mode still counts as on while
    // the window is hidden.
    return printBar_->isVisibleTo(window_);
}

bool SeatPrintMode::blackAndWhite() const
{
    return isActive() && printBar_->blackAndWhite()->isChecked();
}

QString SeatPrintMode::title() const
{
    return titleBar_->text();
}

void SeatPrintMode::enter()
{
    for (QWidget* control : controls_)
        control->hide();
    titleBar_->show();
    printBar_->show();
    emit paletteChanged();
}

void SeatPrintMode::leave()
{
    // Shows each control whatever its state before enter(), so the list should hold only controls
    // that belong on screen in normal mode.
    for (QWidget* control : controls_)
        control->show();
    titleBar_->hide();
    printBar_->hide();
    titlePanel_->hide();
    {
        // Unchecking would emit paletteChanged through toggled; blocking it leaves the single emit
        // below.
        const QSignalBlocker blocker(printBar_->blackAndWhite());
        printBar_->blackAndWhite()->setChecked(false);
    }
    emit paletteChanged();
}

void SeatPrintMode::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printTo(printer);
}

bool SeatPrintMode::printTo(QPrinter& printer)
{
    const bool barShown = printBar_->isVisible();
    printBar_->hide();
    titlePanel_->hide();
    // The seat area takes the bar's place before the window's image is taken.
    if (window_->layout())
        window_->layout()->activate();
    printer.setDocName(QString::fromUtf8(JobTitle));
    printer.setPageOrientation(QPageLayout::Landscape);
    // Cancelling the dialog skips printImage, so no error is shown; the bar comes back either way.
    const bool printed = dialogs_.printerSetup(window_, printer) && printImage(printer);
    printBar_->setVisible(barShown);
    return printed;
}

bool SeatPrintMode::printImage(QPrinter& printer)
{
    // What the teacher framed on screen, scaled to the page with its proportions kept.
    const QPixmap image = window_->grab();
    QPainter painter;
    bool printed = painter.begin(&printer);
    if (printed) {
        const QRect page = painter.viewport();
        // An image of 1000 by 800 on a page of 4000 by 2400 scales to 3000 by 2400, leaving 1000
        // units free on the right.
        const QSize size = image.size().scaled(page.size(), Qt::KeepAspectRatio);
        painter.setViewport(page.x(), page.y(), size.width(), size.height());
        painter.setWindow(image.rect());
        painter.drawPixmap(0, 0, image);
        // A failure may surface only when the job is closed, so the result of end() counts too.
        printed = painter.end();
    }
    if (!printed)
        dialogs_.message(window_, QString::fromUtf8(seatEditorTexts::Caption), PrintFailure::text(printer),
                         Dialogs::Icon::Error);
    return printed;
}

} // namespace kelvora
