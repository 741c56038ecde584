#pragma once

#include "ui/Dialogs.h"

#include <QObject>
#include <QString>

#include <vector>

class QLabel;
class QPrinter;
class QWidget;

namespace kelvora {

class SeatPrintBar;
class SeatTitlePanel;

// The seat layout editor's print mode: the title bar above the seat area, the print bar
// below it and the title panel; while it is on, the window's other controls are hidden.
// "인쇄" prints the window's image, title bar and seat area, on a landscape page.
class SeatPrintMode : public QObject {
    Q_OBJECT

public:
    static constexpr int TitleBarHeight = 39;
    static constexpr const char* DefaultTitle = "우리반 자리바꾸기";
    static constexpr const char* JobTitle = "Kelvora 배치결과";

    SeatPrintMode(Dialogs& dialogs, QWidget* window);

    QLabel* titleBar() const { return titleBar_; }
    SeatPrintBar* printBar() const { return printBar_; }
    // The controls hidden while printing.
    void setNormalControls(std::vector<QWidget*> controls) { controls_ = std::move(controls); }

    bool isActive() const;
    bool blackAndWhite() const;
    QString title() const;

    void enter();
    void leave();
    // The printer dialog for `printer`, then the page; false when it was cancelled or the
    // printer could not print (which is reported).
    bool printTo(QPrinter& printer);

signals:
    // The palette to draw with changed.
    void paletteChanged();

private:
    void print();
    bool printImage(QPrinter& printer);

    Dialogs& dialogs_;
    QWidget* window_;
    QLabel* titleBar_;
    SeatPrintBar* printBar_;
    SeatTitlePanel* titlePanel_;
    std::vector<QWidget*> controls_;
};

} // namespace kelvora
