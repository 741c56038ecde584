/*
 * Prepares what the reveal styles share: it docks their panel at the bottom of the stage, brings
 * grid, board and panel to the empty starting state, and words the seat number.
 */
#include "seatswap/RevealStyle.h"

#include "seatswap/RevealPanel.h"
#include "seatswap/SeatBoard.h"
#include "seatswap/StageActions.h"

namespace kelvora {

void RevealStyle::placeBottomPanel(QWidget& panel, int clientWidth, int clientHeight)
{
    // On a 1000x700 stage this gives (124, 613), leaving 7 pixels free below the 80 high panel.
    panel.move(clientWidth / 2 - 376, clientHeight - 87);
}

void RevealStyle::beginReveal(RevealPanel& panel)
{
    SeatRun& run = stage_.run();
    const int total = run.studentCount();
    panel.reset(total, QString::fromStdString(run.name(1)));
    stage_.setViewportHeight(stage_.clientHeight() - 150);
    QWidget* stage = panel.parentWidget();
    placeBottomPanel(panel, stage->width(), stage->height());
    // Must come before the redraw, which takes its captions and colours from this grid.
    run.grid.student.fill(0);
    if (run.settings.noGenderSeparation)
        run.grid.gender.fill(SeatGrid::EitherSeat);
    stage_.board().redraw(SeatCaptions::Mode::Reveal);
    panel.show();
    panel.raise();
}

QString RevealStyle::seatNumberText(int number) const
{
    if (number == 0 && !stage_.hideFixedSeats())
        return QStringLiteral("(고정)");
    return QString::number(number);
}

} // namespace kelvora
