#pragma once

#include <QObject>

class QWidget;

namespace kelvora {

class RevealPanel;
class StageActions;

// One of the three ways the new seating is played after the intro.
class RevealStyle : public QObject {
    Q_OBJECT

public:
    explicit RevealStyle(StageActions& stage, QObject* parent = nullptr) : QObject(parent), stage_(stage) { }

    virtual void start() = 0;
    // Stops every timer of the style (the way back to the start window).
    virtual void stop() = 0;
    // A presenter remote's next and back (PresenterStage); whether the style acted.
    virtual bool presenterNext() { return false; }
    virtual bool presenterBack() { return false; }

    // Where the 756x80 panels of the styles stand on a stage of this size.
    static void placeBottomPanel(QWidget& panel, int clientWidth, int clientHeight);

protected:
    // The start shared by auto random and lot drawing: the panel's first lines, the
    // viewport, the grid emptied (and all seats for either gender when asked), mode 4.
    void beginReveal(RevealPanel& panel);
    // The seat number label's text for a number read from a seat: "(고정)" in place of 0
    // unless fixed seats are hidden.
    QString seatNumberText(int number) const;

    StageActions& stage_;
};

} // namespace kelvora
