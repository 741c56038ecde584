#include "seatswap_edit/SeatLayoutSizing.h"

#include "seatswap_edit/SeatEditorTexts.h"
#include "seatswap_edit/SeatSizeGroup.h"
#include "seatswap_edit/SeatThemePanel.h"
#include "seatswap_edit/engine/SeatThemes.h"

#include <QLabel>
#include <QPushButton>

namespace kelvora {

SeatLayoutSizing::SeatLayoutSizing(Dialogs& dialogs, SeatGrid& grid, SeatSizeGroup& size, SeatThemePanel& themes,
                                   QWidget* window)
    : QObject(window)
    , dialogs_(dialogs)
    , grid_(grid)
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

void SeatLayoutSizing::openThemePanel(bool open)
{
    themes_.setVisible(open);
    if (open)
        themes_.raise();
    for (QWidget* control : locked_)
        control->setEnabled(!open);
}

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
    grid_.directWidth = width;
    grid_.directHeight = height;
    grid_.sizeMode = SeatGrid::DirectSizeMode;
    SeatThemes::applyDirectSize(grid_);
    emit gridChanged();
}

void SeatLayoutSizing::chooseThemeMode()
{
    if (!askOverwrite()) {
        size_.showThemeMode(grid_.sizeMode == SeatGrid::ThemeSizeMode);
        return;
    }
    grid_.sizeMode = SeatGrid::ThemeSizeMode;
    SeatThemes::applyTheme(grid_);
    showDescription();
    emit gridChanged();
}

void SeatLayoutSizing::acceptTheme()
{
    if (themes_.theme() < 0) {
        openThemePanel(false);
        return;
    }
    if (!askOverwrite())
        return;
    openThemePanel(false);
    grid_.themeIndex = themes_.theme();
    grid_.seatsPerGroupRow = themes_.seatsPerGroupRow();
    grid_.themeRows = themes_.rows();
    grid_.frontBlankRow = themes_.frontBlankRow();
    grid_.sizeMode = SeatGrid::ThemeSizeMode;
    SeatThemes::applyTheme(grid_);
    grid_.themeFlag = 1;
    size_.setThemeAvailable(true);
    size_.showThemeMode(true);
    showDescription();
    emit gridChanged();
}

bool SeatLayoutSizing::askOverwrite()
{
    return dialogs_.message(window_, QString::fromUtf8(seatEditorTexts::Caption),
                            QStringLiteral("현재 자리 데이터를 덮어씌웁니다.\n계속하시겠습니까?"),
                            Dialogs::Icon::Question, Dialogs::Buttons::YesNo) == Dialogs::Answer::Yes;
}

} // namespace kelvora
