/*
 * Offers a seat size typed in two boxes or a stored theme, and reports the user's choice by
 * signals without applying it. A number reaches directChanged() through the box's valueChanged, at
 * once for Enter, leaving the box or the arrows, and through pause_ after typing stops. The show
 * methods set showing_ while they write, so what they display isn't reported as a choice.
 */
#include "seatswap_edit/SeatSizeGroup.h"

#include "seatswap_edit/engine/SeatThemes.h"

#include "core/SeatGrid.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSpinBox>

namespace kelvora {

SeatSizeGroup::SeatSizeGroup(QWidget* parent)
    : QGroupBox(QStringLiteral("자리 크기"), parent)
    , direct_(new QRadioButton(QStringLiteral("직접 크기 지정"), this))
    , theme_(new QRadioButton(QStringLiteral("편집 테마 사용"), this))
    , width_(new QSpinBox(this))
    , height_(new QSpinBox(this))
    , description_(new QLabel(QString::fromUtf8(SeatThemes::NoDescription), this))
    , unlock_(new QPushButton(QStringLiteral("활성화"), parent))
{
    direct_->setObjectName(QStringLiteral("directSize"));
    theme_->setObjectName(QStringLiteral("themeSize"));
    width_->setObjectName(QStringLiteral("directWidth"));
    height_->setObjectName(QStringLiteral("directHeight"));
    description_->setObjectName(QStringLiteral("themeDescription"));
    unlock_->setObjectName(QStringLiteral("unlockSize"));
    // Ranges and starting values are set before the connections below, so building the group
    // reports no size.
    width_->setRange(1, SeatGrid::Columns);
    width_->setValue(SeatGrid::EditorStartWidth);
    height_->setRange(1, SeatGrid::Rows);
    height_->setValue(SeatGrid::EditorStartHeight);
    direct_->setChecked(true);
    theme_->setEnabled(false);
    // Disabling the group disables its children too. unlock_ is therefore a child of the parent
    // and stays out of this layout, or it could not be clicked to unlock.
    setEnabled(false);

    auto* layout = new QGridLayout(this);
    layout->setVerticalSpacing(2);
    layout->addWidget(direct_, 0, 0, 1, 4);
    layout->addWidget(new QLabel(QStringLiteral("가로"), this), 1, 0);
    layout->addWidget(width_, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("X  세로"), this), 1, 2);
    layout->addWidget(height_, 1, 3);
    layout->addWidget(theme_, 2, 0, 1, 4);
    layout->addWidget(new QLabel(QStringLiteral("[현재 테마]"), this), 3, 0, 1, 4);
    layout->addWidget(description_, 4, 0, 1, 4);

    // clicked comes from the user and not from setChecked(), so showing a mode doesn't start this
    // path.
    connect(direct_, &QRadioButton::clicked, this, &SeatSizeGroup::directChanged);
    // A size is applied once the teacher has chosen it (Enter, leaving the box, the arrows
    // or a pause), never half typed: "15" over "11" must not apply width 1 first.
    pause_.setSingleShot(true);
    pause_.setInterval(TypingPauseMs);
    for (QSpinBox* box : {width_, height_}) {
        // Without keyboard tracking, valueChanged waits until an entry is finished.
        box->setKeyboardTracking(false);
        connect(box, &QSpinBox::valueChanged, this, &SeatSizeGroup::directChanged);
        // The box's own textChanged waits for the value; its editor tells of every key.
        connect(box->findChild<QLineEdit*>(), &QLineEdit::textEdited, this, [this, box] {
            // Each key restarts the pause, so 1000 ms must pass after the last one; typing_
            // remembers whose text to read then.
            typing_ = box;
            pause_.start();
        });
    }
    // interpretText() takes the typed text as the value, and a value that differs raises
    // valueChanged and so directChanged().
    connect(&pause_, &QTimer::timeout, this, [this] {
        if (typing_)
            typing_->interpretText();
    });
    connect(theme_, &QRadioButton::clicked, this, [this] {
        if (!showing_)
            emit themeChosen();
    });
    connect(unlock_, &QPushButton::clicked, this, &SeatSizeGroup::unlockRequested);
}

void SeatSizeGroup::directChanged()
{
    // The size has been taken or replaced, so a pause still running has nothing left to do.
    pause_.stop();
    // While the theme is chosen, the boxes can change without a report; clicking the direct choice
    // later sends both values.
    if (!showing_ && direct_->isChecked())
        emit directSizeChosen(width_->value(), height_->value());
}

void SeatSizeGroup::showValues(int sizeMode, int width, int height, bool themeAvailable, const QString& description)
{
    // The methods called below set the flag again, and each rollback restores the value it found,
    // so showing_ stays true until this method ends.
    const QScopedValueRollback showing(showing_, true);
    showDirectSize(width, height);
    theme_->setEnabled(themeAvailable);
    showThemeMode(sizeMode == SeatGrid::ThemeSizeMode);
    description_->setText(description);
}

void SeatSizeGroup::showDirectSize(int width, int height)
{
    // Without the flag, going from 5 x 4 to 7 x 6 would report 7 x 4 in between.
    const QScopedValueRollback showing(showing_, true);
    width_->setValue(width);
    height_->setValue(height);
    // Stopped here as well, because setting an equal value raises no valueChanged and a pause
    // begun by typing would run on.
    pause_.stop();
}

void SeatSizeGroup::setDescription(const QString& description)
{
    description_->setText(description);
}

void SeatSizeGroup::setThemeAvailable(bool available)
{
    theme_->setEnabled(available);
}

void SeatSizeGroup::showThemeMode(bool theme)
{
    const QScopedValueRollback showing(showing_, true);
    (theme ? theme_ : direct_)->setChecked(true);
}

int SeatSizeGroup::directWidth() const
{
    return width_->value();
}

int SeatSizeGroup::directHeight() const
{
    return height_->value();
}

} // namespace kelvora
