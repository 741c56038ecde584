/*
 * Builds the form for one run's settings and converts between its controls and a SeatingSettings
 * value. showSettings fills the controls as far as the file held values, the user may then change
 * them, and settings collects the current state. Music and background picture take a separate path
 * through showMedia and the two media groups.
 */
#include "seatswap/RunSettingsGroup.h"

#include "ui/MediaChoiceGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSlider>

namespace kelvora {
namespace {

QStringList texts(const std::vector<std::string>& items)
{
    QStringList list;
    for (const std::string& item : items)
        list << QString::fromStdString(item);
    return list;
}

QLabel* caption(const QString& text, QWidget* parent, const QRect& geometry)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    return label;
}

} // namespace

RunSettingsGroup::RunSettingsGroup(Dialogs& dialogs, QWidget* parent)
    : QGroupBox(QStringLiteral("파일 상세 설정"), parent)
{
    // The controls stand at fixed coordinates, without a layout: captions in the left column at x
    // 10, inputs from x 84. A new row means moving everything below it by hand.
    caption(QStringLiteral("배치 방법"), this, QRect(10, 22, 70, 22));
    method_ = new QComboBox(this);
    // showSettings and settings exchange the bare list index, so the order of these texts must
    // match the numbers of placementMethod; the same holds for the order list below.
    method_->addItems(texts(SeatingSettings::methodTexts()));
    method_->setGeometry(84, 22, 150, 22);
    caption(QStringLiteral("배치 순서"), this, QRect(10, 48, 70, 22));
    order_ = new QComboBox(this);
    order_->addItems(texts(SeatingSettings::orderTexts()));
    order_->setGeometry(84, 48, 220, 22);
    caption(QStringLiteral("속도"), this, QRect(10, 76, 70, 22));
    caption(QStringLiteral("빠르게"), this, QRect(84, 76, 44, 22));
    speed_ = new QSlider(Qt::Horizontal, this);
    // The range comes before the value, because a slider holds its value within the range it has
    // at that moment.
    speed_->setRange(SeatingSettings::FastestSpeed, SeatingSettings::SlowestSpeed);
    speed_->setValue(SeatingSettings().speed);
    speed_->setTickPosition(QSlider::TicksBelow);
    // With a page step of 1, a click beside the handle moves the speed by a single level.
    speed_->setPageStep(1);
    speed_->setGeometry(130, 74, 126, 26);
    caption(QStringLiteral("느리게"), this, QRect(260, 76, 44, 22));

    caption(QStringLiteral("배경 음악"), this, QRect(10, 106, 70, 22));
    music_ = new MediaChoiceGroup(MediaChoice::Kind::Music, dialogs, this);
    music_->setMessageCaption(QStringLiteral("자리바꾸기"));
    music_->setGeometry(84, 104, 220, 50);
    caption(QStringLiteral("배경 화면"), this, QRect(10, 160, 70, 22));
    picture_ = new MediaChoiceGroup(MediaChoice::Kind::Picture, dialogs, this);
    picture_->setMessageCaption(QStringLiteral("자리바꾸기"));
    picture_->setGeometry(84, 158, 220, 50);

    const auto box = [this](const QString& text, int top) {
        auto* check = new QCheckBox(text, this);
        check->setGeometry(10, top, 300, 20);
        return check;
    };
    noGender_ = box(QStringLiteral("남녀 구분 안하기"), 212);
    showNote_ = box(QStringLiteral("자리 배치시 비고 내용 보이기"), 232);
    deskmate_ = box(QStringLiteral("이전 짝꿍과 또 안앉게 하기"), 252);
    sameSeat_ = box(QStringLiteral("같은 자리 안않게 하기"), 272);
    hidePrevious_ = box(QStringLiteral("시작 전 이전배치결과 보이지 않기"), 292);
}

void RunSettingsGroup::showSettings(const SeatingSettings& settings, int settingsRead)
{
    // With nothing read, the lists, the speed and all boxes stay as they are.
    if (settingsRead <= 0)
        return;
    method_->setCurrentIndex(settings.placementMethod);
    order_->setCurrentIndex(settings.placementOrder);
    speed_->setValue(settings.speed);
    noGender_->setChecked(settings.noGenderSeparation);
    showNote_->setChecked(settings.showNoteWhilePlacing);
    // The count follows the order of the settings, the first five being those set above. A count
    // of 6 sets the deskmate box too, while the same seat and hide boxes keep their state.
    if (settingsRead > 5)
        deskmate_->setChecked(settings.notNextToPreviousDeskmate);
    if (settingsRead > 6)
        sameSeat_->setChecked(settings.notOnSameSeatAgain);
    if (settingsRead > 7)
        hidePrevious_->setChecked(settings.hidePreviousSeating);
}

SeatingSettings RunSettingsGroup::settings() const
{
    // A new value is built on each call, so later changes in the form do not reach a result
    // already handed out.
    SeatingSettings settings;
    settings.placementMethod = method_->currentIndex();
    settings.placementOrder = order_->currentIndex();
    settings.speed = speed_->value();
    settings.noGenderSeparation = noGender_->isChecked();
    settings.showNoteWhilePlacing = showNote_->isChecked();
    settings.notNextToPreviousDeskmate = deskmate_->isChecked();
    settings.notOnSameSeatAgain = sameSeat_->isChecked();
    settings.hidePreviousSeating = hidePrevious_->isChecked();
    return settings;
}

void RunSettingsGroup::showMedia(const MediaChoice& music, const MediaChoice& picture)
{
    music_->setChoice(music);
    picture_->setChoice(picture);
}

} // namespace kelvora
