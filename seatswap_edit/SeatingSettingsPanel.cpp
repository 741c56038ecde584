/*
 * Builds the form for the seating settings and moves values between it and a SeatingSettings plus
 * two MediaChoice values. showValues fills the controls, and settings, music and picture read them
 * back, so the controls themselves hold the current state. Changes from the controls meet in
 * changed, which emits edited unless showing_ says that showValues is filling the form. The
 * constructor has to create the media rows before it links the picture preview to its panel.
 */
#include "seatswap_edit/SeatingSettingsPanel.h"

#include "seatswap_edit/SeatEditorTexts.h"
#include "ui/MediaChoiceGroup.h"
#include "ui/MediaPreviewButton.h"
#include "ui/PicturePreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopedValueRollback>
#include <QSlider>
#include <QVBoxLayout>

namespace kelvora {
namespace {

QStringList texts(const std::vector<std::string>& items)
{
    QStringList list;
    for (const std::string& item : items)
        list << QString::fromStdString(item);
    return list;
}

} // namespace

SeatingSettingsPanel::SeatingSettingsPanel(Dialogs& dialogs, const QString& programFolder, QWidget* parent)
    : QGroupBox(QStringLiteral("자리바꾸기 설정"), parent)
    , dialogs_(dialogs)
    , programFolder_(programFolder)
{
    method_ = new QComboBox(this);
    method_->setObjectName(QStringLiteral("placementMethod"));
    // The position in the list is the settings value: showValues sets it as an index and settings
    // reads it back. Reordering the texts would change what existing numbers mean, here and for
    // the placement order below.
    method_->addItems(texts(SeatingSettings::methodTexts()));
    order_ = new QComboBox(this);
    order_->setObjectName(QStringLiteral("placementOrder"));
    order_->addItems(texts(SeatingSettings::orderTexts()));
    speed_ = new QSlider(Qt::Horizontal, this);
    speed_->setObjectName(QStringLiteral("speed"));
    // The slider's minimum is on the left, so FastestSpeed must be the smaller number to match the
    // labels beside it. setValue clamps a speed outside this range.
    speed_->setRange(SeatingSettings::FastestSpeed, SeatingSettings::SlowestSpeed);
    speed_->setTickPosition(QSlider::TicksBelow);
    speed_->setTickInterval(1);
    speed_->setPageStep(1);
    speed_->setValue(SeatingSettings {}.speed);

    auto* speedRow = new QHBoxLayout;
    speedRow->addWidget(new QLabel(QStringLiteral("빠르게"), this));
    speedRow->addWidget(speed_, 1);
    speedRow->addWidget(new QLabel(QStringLiteral("느리게"), this));

    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(3);
    grid->addWidget(new QLabel(QStringLiteral("배치 방법"), this), 0, 0);
    grid->addWidget(method_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("배치 순서"), this), 1, 0);
    grid->addWidget(order_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("속도"), this), 2, 0);
    grid->addLayout(speedRow, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("배경 음악"), this), 3, 0, Qt::AlignTop);
    // createMediaRow fills music_ and musicPreview_ through its reference parameters; they are
    // null before this call.
    grid->addWidget(createMediaRow(music_, musicPreview_, MediaChoice::Kind::Music, "music"), 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("배경 화면"), this), 4, 0, Qt::AlignTop);
    grid->addWidget(createMediaRow(picture_, picturePreview_, MediaChoice::Kind::Picture, "picture"), 4, 1);
    grid->setColumnStretch(1, 1);

    noGenderSeparation_ = createCheckBox(QStringLiteral("남녀 구분 안하기"), "noGenderSeparation");
    showNote_ = createCheckBox(QStringLiteral("자리 배치시 비고 내용 보이기"), "showNote");
    notNextToDeskmate_ = createCheckBox(QStringLiteral("이전 짝꿍과 같은 자리 안앉게 하기"), "notNextToDeskmate");
    notSameSeat_ = createCheckBox(QStringLiteral("같은 자리 안앉게 하기"), "notSameSeat");
    hidePrevious_ = createCheckBox(QStringLiteral("시작 전 이전배치결과 보이지 않기"), "hidePrevious");
    auto* checks = new QGridLayout;
    checks->setVerticalSpacing(2);
    checks->addWidget(noGenderSeparation_, 0, 0);
    checks->addWidget(showNote_, 0, 1);
    checks->addWidget(notSameSeat_, 1, 0);
    checks->addWidget(notNextToDeskmate_, 1, 1);
    checks->addWidget(hidePrevious_, 2, 0, 1, 2);

    auto* note = new QLabel(QStringLiteral("자리바꾸기 설정은 배치하기 전에도 바꿀수 있습니다."), this);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    layout->addWidget(note);
    layout->addLayout(grid);
    layout->addLayout(checks);
    layout->addStretch(1);

    // The picture preview stands over the media controls while it shows a picture.
    previewPanel_ = new PicturePreview(this);
    // The panel is in no layout, so resizeEvent places it; being the last child created, it stacks
    // above the other controls.
    previewPanel_->setObjectName(QStringLiteral("picturePreviewPanel"));
    previewPanel_->hide();
    picturePreview_->setPicturePreview(previewPanel_);

    // Connected after the lists and the start speed are set, so filling them in the constructor
    // emits nothing.
    connect(method_, &QComboBox::currentIndexChanged, this, &SeatingSettingsPanel::changed);
    connect(order_, &QComboBox::currentIndexChanged, this, &SeatingSettingsPanel::changed);
    connect(speed_, &QSlider::valueChanged, this, &SeatingSettingsPanel::changed);
}

// Creates a choice group with its preview button and hands both back through group and preview.
// The returned row is their Qt parent and deletes them, so the members can be plain pointers. name
// starts the object names: "music" gives musicChoice and musicPreview.
QWidget* SeatingSettingsPanel::createMediaRow(MediaChoiceGroup*& group, MediaPreviewButton*& preview,
                                              MediaChoice::Kind kind, const char* name)
{
    auto* row = new QWidget(this);
    row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    group = new MediaChoiceGroup(kind, dialogs_, row);
    group->setObjectName(QString::fromLatin1(name) + QStringLiteral("Choice"));
    group->setMessageCaption(QString::fromUtf8(seatEditorTexts::Caption));
    preview = new MediaPreviewButton(
        *group, dialogs_,
        {programFolder_, QString::fromUtf8(seatEditorTexts::Caption), MediaPreviewButton::MusicEnd::StopAndClose}, row);
    preview->setObjectName(QString::fromLatin1(name) + QStringLiteral("Preview"));
    // The width follows the hinted height plus 8, which keeps the button nearly square at
    // different font sizes.
    preview->setFixedWidth(preview->sizeHint().height() + 8);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(group, 1);
    layout->addWidget(preview, 0, Qt::AlignTop);
    // Every value of the choice is written by a save, the item and both boxes included.
    connect(group, &MediaChoiceGroup::changed, this, &SeatingSettingsPanel::changed);
    connect(group, &MediaChoiceGroup::fileChosen, this, &SeatingSettingsPanel::changed);
    return row;
}

QCheckBox* SeatingSettingsPanel::createCheckBox(const QString& text, const char* name)
{
    auto* box = new QCheckBox(text, this);
    box->setObjectName(QString::fromLatin1(name));
    // clicked is emitted for user action and not by setChecked, so showValues can set the boxes
    // without reaching changed.
    connect(box, &QCheckBox::clicked, this, &SeatingSettingsPanel::changed);
    return box;
}

void SeatingSettingsPanel::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    // Over the media controls, beside the preview buttons.
    const QSize size = previewPanel_->sizeHint();
    // The preview's right edge stays 48 pixels short of this panel's: at a panel width of 400 and
    // a hint 200 wide, it starts at 152.
    previewPanel_->setGeometry(width() - size.width() - 48, 70, size.width(), size.height());
}

void SeatingSettingsPanel::changed()
{
    if (!showing_)
        emit edited();
}

void SeatingSettingsPanel::showValues(const SeatingSettings& settings, const MediaChoice& music,
                                      const MediaChoice& picture)
{
    // Setting the lists and the slider from code signals a change just as the user's action does,
    // and the flag keeps those signals from becoming edited(). The rollback restores the flag on
    // every way out, exceptions included.
    const QScopedValueRollback showing(showing_, true);
    // A running preview plays or shows the old choice, so it ends before the choices are replaced.
    stopPreviews();
    method_->setCurrentIndex(settings.placementMethod);
    order_->setCurrentIndex(settings.placementOrder);
    speed_->setValue(settings.speed);
    noGenderSeparation_->setChecked(settings.noGenderSeparation);
    showNote_->setChecked(settings.showNoteWhilePlacing);
    notNextToDeskmate_->setChecked(settings.notNextToPreviousDeskmate);
    notSameSeat_->setChecked(settings.notOnSameSeatAgain);
    hidePrevious_->setChecked(settings.hidePreviousSeating);
    music_->setChoice(music);
    picture_->setChoice(picture);
}

SeatingSettings SeatingSettingsPanel::settings() const
{
    // Starts from default values: a field added to SeatingSettings without a line here would come
    // back as its default, not as the value given to showValues.
    SeatingSettings settings;
    settings.placementMethod = method_->currentIndex();
    settings.placementOrder = order_->currentIndex();
    settings.speed = speed_->value();
    settings.noGenderSeparation = noGenderSeparation_->isChecked();
    settings.showNoteWhilePlacing = showNote_->isChecked();
    settings.notNextToPreviousDeskmate = notNextToDeskmate_->isChecked();
    settings.notOnSameSeatAgain = notSameSeat_->isChecked();
    settings.hidePreviousSeating = hidePrevious_->isChecked();
    return settings;
}

MediaChoice SeatingSettingsPanel::music() const
{
    return music_->choice();
}

MediaChoice SeatingSettingsPanel::picture() const
{
    return picture_->choice();
}

void SeatingSettingsPanel::setMusicPlayer(std::unique_ptr<SoundPlayer> player)
{
    // Ownership passes to the music preview button.
    musicPreview_->setPlayer(std::move(player));
}

void SeatingSettingsPanel::stopPreviews()
{
    musicPreview_->stopPreview();
    picturePreview_->stopPreview();
}

} // namespace kelvora
