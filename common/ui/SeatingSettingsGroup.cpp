/*
 * Shows the settings and media of a seat change file and reports the teacher's changes. The
 * controls are the only store: showSettings() and showMedia() fill them, and settings() reads the
 * eight settings back, while the media choices stay in their own groups, reached through music()
 * and picture(). Signals from the controls meet in changed(), which emits edited() unless showing_
 * says the program itself is filling them. The preview buttons and the picture panel exist only
 * when Options::previews is set.
 */
#include "ui/SeatingSettingsGroup.h"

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

// The order of the items matters: settings() returns the list position as the stored number, and
// showSettings() selects by it.
QStringList texts(const std::vector<std::string>& items)
{
    QStringList list;
    for (const std::string& item : items)
        list << QString::fromStdString(item);
    return list;
}

} // namespace

// The base class reads options.title before options is moved into options_, because bases are
// initialised before members. The code below must use options_.
SeatingSettingsGroup::SeatingSettingsGroup(Dialogs& dialogs, Options options, QWidget* parent)
    : QGroupBox(options.title, parent)
    , dialogs_(dialogs)
    , options_(std::move(options))
{
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    if (!options_.note.isEmpty())
        layout->addWidget(new QLabel(options_.note, this));
    layout->addLayout(createChoices());
    layout->addLayout(createRuleBoxes());
    layout->addStretch(1);

    // createChoices() has to run first, since it makes picturePreview_. The panel is made after
    // the other children and kept out of the layout, so it stacks above them and takes no room;
    // resizeEvent() places it.
    if (options_.previews) {
        // The picture preview stands over the media controls while it shows a picture.
        previewPanel_ = new PicturePreview(this);
        previewPanel_->setObjectName(QStringLiteral("picturePreviewPanel"));
        previewPanel_->hide();
        picturePreview_->setPicturePreview(previewPanel_);
    }

    // Connected only now, so filling the lists and setting the first speed emit nothing. These
    // signals also fire when the program sets a value, which is why showing_ is needed later.
    connect(method_, &QComboBox::currentIndexChanged, this, &SeatingSettingsGroup::changed);
    connect(order_, &QComboBox::currentIndexChanged, this, &SeatingSettingsGroup::changed);
    connect(speed_, &QSlider::valueChanged, this, &SeatingSettingsGroup::changed);
}

QGridLayout* SeatingSettingsGroup::createChoices()
{
    method_ = new QComboBox(this);
    method_->setObjectName(QStringLiteral("placementMethod"));
    method_->addItems(texts(SeatingSettings::methodTexts()));
    order_ = new QComboBox(this);
    order_->setObjectName(QStringLiteral("placementOrder"));
    order_->addItems(texts(SeatingSettings::orderTexts()));
    speed_ = new QSlider(Qt::Horizontal, this);
    speed_->setObjectName(QStringLiteral("speed"));
    // The smaller number is the faster speed, so the left end matches the "빠르게" label. The slider
    // limits values to this range, and a speed outside it would come back from settings() as the
    // nearest end.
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
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(3);
    grid->addWidget(new QLabel(QStringLiteral("배치 방법"), this), 0, 0);
    grid->addWidget(method_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("배치 순서"), this), 1, 0);
    grid->addWidget(order_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("속도"), this), 2, 0);
    grid->addLayout(speedRow, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("배경 음악"), this), 3, 0, Qt::AlignTop);
    // The call stores the new widgets in the two members passed by reference; musicPreview_ stays
    // null when there are no previews.
    grid->addWidget(createMediaRow(music_, musicPreview_, MediaChoice::Kind::Music, "music"), 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("배경 화면"), this), 4, 0, Qt::AlignTop);
    grid->addWidget(createMediaRow(picture_, picturePreview_, MediaChoice::Kind::Picture, "picture"), 4, 1);
    grid->setColumnStretch(1, 1);
    return grid;
}

// Makes one media line and hands the choice group and its preview button back through the
// references. The name becomes the start of the object names, for example "musicChoice" and
// "musicPreview". The group is made first because the button works on it.
QWidget* SeatingSettingsGroup::createMediaRow(MediaChoiceGroup*& group, MediaPreviewButton*& preview,
                                              MediaChoice::Kind kind, const char* name)
{
    auto* row = new QWidget(this);
    row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    group = new MediaChoiceGroup(kind, dialogs_, row);
    group->setObjectName(QString::fromLatin1(name) + QStringLiteral("Choice"));
    group->setMessageCaption(options_.messageCaption);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(group, 1);
    if (options_.previews) {
        preview = new MediaPreviewButton(
            *group, dialogs_,
            {options_.programFolder, options_.messageCaption, MediaPreviewButton::MusicEnd::StopAndClose}, row);
        preview->setObjectName(QString::fromLatin1(name) + QStringLiteral("Preview"));
        // Sets the width from the height to get a nearly square button: a height of 24 gives a
        // width of 32.
        preview->setFixedWidth(preview->sizeHint().height() + 8);
        layout->addWidget(preview, 0, Qt::AlignTop);
    }
    // Every value of the choice is written by a save, the item and both boxes included.
    connect(group, &MediaChoiceGroup::changed, this, &SeatingSettingsGroup::changed);
    connect(group, &MediaChoiceGroup::fileChosen, this, &SeatingSettingsGroup::changed);
    return row;
}

QGridLayout* SeatingSettingsGroup::createRuleBoxes()
{
    noGender_ = createRuleBox(QStringLiteral("남녀 구분 안하기"), "noGenderSeparation");
    showNote_ = createRuleBox(QStringLiteral("자리 배치시 비고 내용 보이기"), "showNote");
    deskmate_ = createRuleBox(options_.deskmateText, "notNextToDeskmate");
    sameSeat_ = createRuleBox(options_.sameSeatText, "notSameSeat");
    hidePrevious_ = createRuleBox(QStringLiteral("시작 전 이전배치결과 보이지 않기"), "hidePrevious");
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(2);
    // Only the places differ between the two arrangements. Reading and writing go through the
    // members, so the order on screen does not affect the order in the file.
    if (options_.twoRuleColumns) {
        grid->addWidget(noGender_, 0, 0);
        grid->addWidget(showNote_, 0, 1);
        grid->addWidget(sameSeat_, 1, 0);
        grid->addWidget(deskmate_, 1, 1);
        grid->addWidget(hidePrevious_, 2, 0, 1, 2);
    } else {
        // rowCount() is the first row past the existing ones, so each box opens a new row.
        for (QCheckBox* box : {noGender_, showNote_, deskmate_, sameSeat_, hidePrevious_})
            grid->addWidget(box, grid->rowCount(), 0);
    }
    return grid;
}

QCheckBox* SeatingSettingsGroup::createRuleBox(const QString& text, const char* name)
{
    auto* box = new QCheckBox(text, this);
    box->setObjectName(QString::fromLatin1(name));
    // clicked comes only from the user, not from setChecked(), so filling a box never reaches
    // changed().
    connect(box, &QCheckBox::clicked, this, &SeatingSettingsGroup::changed);
    return box;
}

// Keeps the picture panel at a fixed distance from the right edge, leaving 48 pixels there for the
// preview buttons. In a group 500 wide, a panel of 160 starts at 500 - 160 - 48 = 292.
void SeatingSettingsGroup::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    if (!previewPanel_)
        return;
    // Over the media controls, beside the preview buttons.
    const QSize size = previewPanel_->sizeHint();
    previewPanel_->setGeometry(width() - size.width() - 48, 70, size.width(), size.height());
}

void SeatingSettingsGroup::changed()
{
    if (!showing_)
        emit edited();
}

// Any count above zero takes the first five settings; each later box needs its own place in the
// count. With settingsRead at 6 the deskmate box is set, while the same-seat and hide-previous
// boxes keep their state.
void SeatingSettingsGroup::showSettings(const SeatingSettings& settings, int settingsRead)
{
    if (settingsRead <= 0)
        return;
    // Puts the earlier value back on leaving the function, so edited() works again afterwards.
    const QScopedValueRollback showing(showing_, true);
    method_->setCurrentIndex(settings.placementMethod);
    order_->setCurrentIndex(settings.placementOrder);
    speed_->setValue(settings.speed);
    noGender_->setChecked(settings.noGenderSeparation);
    showNote_->setChecked(settings.showNoteWhilePlacing);
    // Older files end before the later boxes.
    if (settingsRead > 5)
        deskmate_->setChecked(settings.notNextToPreviousDeskmate);
    if (settingsRead > 6)
        sameSeat_->setChecked(settings.notOnSameSeatAgain);
    if (settingsRead > 7)
        hidePrevious_->setChecked(settings.hidePreviousSeating);
}

void SeatingSettingsGroup::showMedia(const MediaChoice& music, const MediaChoice& picture)
{
    // Keeps the choice groups' signals from being reported as the teacher's edits.
    const QScopedValueRollback showing(showing_, true);
    music_->setChoice(music);
    picture_->setChoice(picture);
}

void SeatingSettingsGroup::showValues(const SeatingSettings& settings, const MediaChoice& music,
                                      const MediaChoice& picture)
{
    // Done before the new choices are set, so a preview of the previous document's media does not
    // run on beside them.
    stopPreviews();
    showSettings(settings);
    showMedia(music, picture);
}

SeatingSettings SeatingSettingsGroup::settings() const
{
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

// Without a music preview the player is not passed on and is destroyed when the call returns.
void SeatingSettingsGroup::setMusicPlayer(std::unique_ptr<SoundPlayer> player)
{
    if (musicPreview_)
        musicPreview_->setPlayer(std::move(player));
}

void SeatingSettingsGroup::stopPreviews()
{
    // Both buttons exist exactly when previews are on, so this one test covers both pointers.
    if (!options_.previews)
        return;
    musicPreview_->stopPreview();
    picturePreview_->stopPreview();
}

} // namespace kelvora
