/*
 * Turns the choices of the size group and the theme panel into a new seat grid. Each choice is
 * first worked out on a copy of the window's grid, the seated students before and after are
 * compared, and the copy replaces the grid only when the question is answered with yes or needs no
 * asking. gridChanged() goes out after the replacement, as its receiver reads the shared grid.
 */
#include "seatswap_edit/SeatLayoutSizing.h"

#include "seatswap_edit/SeatEditorTexts.h"
#include "seatswap_edit/SeatSizeGroup.h"
#include "seatswap_edit/SeatThemePanel.h"
#include "seatswap_edit/engine/SeatLayoutEdits.h"
#include "seatswap_edit/engine/SeatThemes.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace kelvora {

SeatLayoutSizing::SeatLayoutSizing(Dialogs& dialogs, SeatGrid& grid, const StudentList& students, SeatSizeGroup& size,
                                   SeatThemePanel& themes, QWidget* window)
    : QObject(window)
    , dialogs_(dialogs)
    , grid_(grid)
    , students_(students)
    , size_(size)
    , themes_(themes)
    , window_(window)
{
    connect(&size_, &SeatSizeGroup::unlockRequested, this, &SeatLayoutSizing::unlock);
    connect(&size_, &SeatSizeGroup::directSizeChosen, this, &SeatLayoutSizing::chooseDirectSize);
    connect(&size_, &SeatSizeGroup::themeChosen, this, &SeatLayoutSizing::chooseThemeMode);
    connect(&themes_, &SeatThemePanel::cancelled, this, [this] { openThemePanel(false); });
    connect(&themes_, &SeatThemePanel::accepted, this, &SeatLayoutSizing::acceptTheme);
}

void SeatLayoutSizing::showDescription()
{
    if (const auto description = SeatThemes::description(grid_.themeIndex, grid_.seatsPerGroupRow, grid_.themeRows))
        size_.setDescription(QString::fromStdString(*description));
}

// The controls set by setLockedWhileChoosing() come back when the panel closes, so each path that
// ends the choosing has to pass through here.
void SeatLayoutSizing::openThemePanel(bool open)
{
    themes_.setVisible(open);
    if (open)
        themes_.raise();
    for (QWidget* control : locked_)
        control->setEnabled(!open);
}

// A toggle on one button: an enabled group is locked at once, while a locked one is enabled only
// after the warning is answered with yes. The button's text names what the next click does.
void SeatLayoutSizing::unlock()
{
    if (size_.isEnabled()) {
        size_.setEnabled(false);
        size_.unlockButton()->setText(QStringLiteral("활성화"));
        return;
    }
    if (dialogs_.message(
            window_, QString::fromUtf8(seatEditorTexts::Caption),
            QStringLiteral("자리 방식 변경시 현재 자리 데이터가 변형될 수 있습니다.\n데이터 손실 방지를 위해 "
                           "자리 방식 변경 후\n자리 방식을 비활성화 시켜 주세요.\n\n계속하시겠습니까?"),
            Dialogs::Icon::Question, Dialogs::Buttons::YesNo) != Dialogs::Answer::Yes)
        return;
    size_.setEnabled(true);
    size_.unlockButton()->setText(QStringLiteral("비활성화"));
}

void SeatLayoutSizing::chooseDirectSize(int width, int height)
{
    SeatGrid sized = grid_;
    sized.directWidth = width;
    sized.directHeight = height;
    sized.sizeMode = SeatGrid::DirectSizeMode;
    SeatThemes::applyDirectSize(sized);
    if (!askSeatLoss(sized)) {
        // After a No the boxes still hold the refused size, so they go back to the grid's own. The
        // clamp covers a stored size outside the grid: a width of 0 is shown as 1.
        size_.showDirectSize(std::clamp(grid_.directWidth, 1, SeatGrid::Columns),
                             std::clamp(grid_.directHeight, 1, SeatGrid::Rows));
        size_.showThemeMode(grid_.sizeMode == SeatGrid::ThemeSizeMode);
        return;
    }
    grid_ = sized;
    emit gridChanged();
}

void SeatLayoutSizing::chooseThemeMode()
{
    // The theme numbers already in the grid are used here; acceptTheme() is where new ones come
    // in.
    SeatGrid themed = grid_;
    themed.sizeMode = SeatGrid::ThemeSizeMode;
    SeatThemes::applyTheme(themed);
    if (!askOverwrite(themed)) {
        size_.showThemeMode(grid_.sizeMode == SeatGrid::ThemeSizeMode);
        return;
    }
    grid_ = themed;
    showDescription();
    emit gridChanged();
}

void SeatLayoutSizing::acceptTheme()
{
    // A negative index means that no theme was picked: accepting then closes the panel like a
    // cancel.
    if (themes_.theme() < 0) {
        openThemePanel(false);
        return;
    }
    SeatGrid themed = grid_;
    themed.themeIndex = themes_.theme();
    themed.seatsPerGroupRow = themes_.seatsPerGroupRow();
    themed.themeRows = themes_.rows();
    themed.frontBlankRow = themes_.frontBlankRow();
    themed.sizeMode = SeatGrid::ThemeSizeMode;
    SeatThemes::applyTheme(themed);
    // Marks that the grid has a stored theme; SeatLayoutWindow::showGrid() passes this flag on to
    // the size group when a grid is loaded.
    themed.themeFlag = 1;
    // A No leaves the theme panel open with its choices, so another theme can be tried.
    if (!askOverwrite(themed))
        return;
    openThemePanel(false);
    grid_ = themed;
    size_.setThemeAvailable(true);
    size_.showThemeMode(true);
    showDescription();
    emit gridChanged();
}

bool SeatLayoutSizing::askOverwrite(const SeatGrid& themed)
{
    const int lost = seatsLostBy(themed);
    const QString loss = lost > 0 ? QStringLiteral("자리에 앉은 학생 %1명이 자리를 잃습니다.\n").arg(lost) : QString();
    return dialogs_.message(window_, QString::fromUtf8(seatEditorTexts::Caption),
                            QStringLiteral("현재 자리 데이터를 덮어씌웁니다.\n") + loss +
                                QStringLiteral("계속하시겠습니까?"),
                            Dialogs::Icon::Question, Dialogs::Buttons::YesNo) == Dialogs::Answer::Yes;
}

bool SeatLayoutSizing::askSeatLoss(const SeatGrid& sized)
{
    const int lost = seatsLostBy(sized);
    return lost == 0 ||
        dialogs_.message(
            window_, QString::fromUtf8(seatEditorTexts::Caption),
            QStringLiteral("자리 크기를 바꾸면 자리에 앉은 학생 %1명이 자리를 잃습니다.\n계속하시겠습니까?").arg(lost),
            Dialogs::Icon::Question, Dialogs::Buttons::YesNo) == Dialogs::Answer::Yes;
}

// Seated students are counted in both grids: 28 now and 25 after give 3 lost. A change that seats
// no fewer gives 0, never a negative number.
int SeatLayoutSizing::seatsLostBy(const SeatGrid& changed) const
{
    const int students = students_.studentCount();
    return std::max(
        SeatLayoutEdits::seatedStudents(grid_, students) - SeatLayoutEdits::seatedStudents(changed, students), 0);
}

} // namespace kelvora
