#pragma once

#include "ui/Dialogs.h"

#include "core/SeatGrid.h"
#include "core/StudentList.h"

#include <QObject>

class QWidget;

namespace kelvora {

class SeatSizeGroup;
class SeatThemePanel;

// How the seat layout editor sizes its grid: the direct size of "자리 크기", the stored theme
// of "편집 테마 사용" and a new theme from the theme panel. Replacing the seats always asks
// first, and so does a size that would take seats away from placed students, saying how
// many; a No leaves the grid and the choice as they were.
class SeatLayoutSizing : public QObject {
    Q_OBJECT

public:
    SeatLayoutSizing(Dialogs& dialogs, SeatGrid& grid, const StudentList& students, SeatSizeGroup& size,
                     SeatThemePanel& themes, QWidget* window);

    // Controls disabled while the theme panel is open.
    void setLockedWhileChoosing(std::vector<QWidget*> controls) { locked_ = std::move(controls); }
    // The description of the grid's stored theme; kept when the index names no theme.
    void showDescription();
    void openThemePanel(bool open);

signals:
    // The grid's cells or size changed.
    void gridChanged();

private:
    void unlock();
    void chooseDirectSize(int width, int height);
    void chooseThemeMode();
    void acceptTheme();
    bool askOverwrite(const SeatGrid& themed);
    bool askSeatLoss(const SeatGrid& sized);
    int seatsLostBy(const SeatGrid& changed) const;

    Dialogs& dialogs_;
    SeatGrid& grid_;
    const StudentList& students_;
    SeatSizeGroup& size_;
    SeatThemePanel& themes_;
    QWidget* window_;
    std::vector<QWidget*> locked_;
};

} // namespace kelvora
