/*
 * Builds the settings panel and keeps its values in two places: colours, font name and front label
 * text go straight into values_ as they change, while the check boxes and lists hold their own
 * state until settings() merges them in. load() fills values_ and the controls, and showSamples()
 * redraws the sample buttons from values_ after a load or a change to a colour, the font or the
 * label. accept() hides the panel, saves what settings() returns and then signals the owner.
 * loading_ keeps the font list's signal during load() from being taken for the teacher's choice.
 */
#include "ui/SeatSettingsPanel.h"

#include "ui/PresenterKeyMap.h"
#include "ui/StageScreenPicker.h"

#include "ui/ColourValue.h"
#include "ui/StorableTextValidator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvora {

namespace {

// The border is part of the style on purpose: without one, a native push button may ignore
// background-color and the sample would not show its fill.
QString sampleStyle(int fill, int text)
{
    return QStringLiteral("QPushButton { background-color: %1; color: %2; border: 1px solid #808080; }")
        .arg(ColourValue::toColor(fill).name(), ColourValue::toColor(text).name());
}

} // namespace

SeatSettingsPanel::SeatSettingsPanel(Mode mode, Dialogs& dialogs, QWidget* parent)
    : QFrame(parent)
    , mode_(mode)
    , dialogs_(dialogs)
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    // A child widget is see-through by default; filling the background keeps whatever lies behind
    // the panel from showing between its controls.
    setAutoFillBackground(true);

    auto* title = new QLabel(QStringLiteral("Kelvora 자리바꾸기 설정"));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    title->setFont(titleFont);

    // Screen settings: the sample area shows each colour on the button that changes it.
    auto* screen = new QGroupBox(QStringLiteral("자리바꾸기 화면 설정"));
    sampleArea_ = new QFrame;
    // showSamples() selects the frame by this name in its style sheet, so the two must stay the
    // same.
    sampleArea_->setObjectName(QStringLiteral("sampleArea"));
    // The sample buttons are placed by hand, without a layout, so they must stay inside this size.
    // The text colour button comes closest to the edge: 180 + 64 = 244 of 250 across and 84 + 22 =
    // 106 of 110 down.
    sampleArea_->setFixedSize(250, 110);
    sampleArea_->setFrameShape(QFrame::Box);
    background_ = new QPushButton(QStringLiteral("배경"), sampleArea_);
    background_->setGeometry(4, 4, 40, 20);
    frontLabel_ = new QPushButton(sampleArea_);
    frontLabel_->setObjectName(QStringLiteral("frontLabelSample"));
    frontLabel_->setGeometry(60, 8, 130, 24);
    boySeat_ = new QPushButton(QStringLiteral("남자"), sampleArea_);
    boySeat_->setGeometry(40, 50, 50, 22);
    girlSeat_ = new QPushButton(QStringLiteral("여자"), sampleArea_);
    girlSeat_->setGeometry(100, 50, 50, 22);
    fixedSeat_ = new QPushButton(QStringLiteral("고정"), sampleArea_);
    fixedSeat_->setGeometry(160, 50, 50, 22);
    textColour_ = new QPushButton(QStringLiteral("글자 색"), sampleArea_);
    textColour_->setGeometry(180, 84, 64, 22);
    hideFixed_ = new QCheckBox(QStringLiteral("고정석 숨기기"));
    font_ = new QFontComboBox;
    frontLabelText_ = new QLineEdit;
    frontLabelText_->setObjectName(QStringLiteral("frontLabelText"));
    // This limit counts characters and the validator below counts bytes, so a typed text has to
    // pass both.
    frontLabelText_->setMaxLength(SeatScreenSettings::FrontLabelMaxLength);
    // Twenty characters of two CP949 bytes at most.
    auto* validator = new StorableTextValidator(2 * SeatScreenSettings::FrontLabelMaxLength, frontLabelText_);
    frontLabelText_->setValidator(validator);
    hint_ = new QLabel;
    hint_->setObjectName(QStringLiteral("frontLabelHint"));
    hint_->setStyleSheet(QStringLiteral("color: #c00000;"));
    hint_->hide();

    auto* screenLayout = new QGridLayout(screen);
    screenLayout->addWidget(sampleArea_, 0, 0, 1, 2);
    screenLayout->addWidget(hideFixed_, 1, 0, 1, 2);
    screenLayout->addWidget(new QLabel(QStringLiteral("글꼴")), 2, 0);
    screenLayout->addWidget(font_, 2, 1);
    screenLayout->addWidget(new QLabel(QStringLiteral("맨앞쪽 이름")), 3, 0);
    screenLayout->addWidget(frontLabelText_, 3, 1);
    screenLayout->addWidget(hint_, 4, 0, 1, 2);

    // The runner's own options.
    basic_ = new QGroupBox(QStringLiteral("기본 설정"));
    soundsOff_ = new QCheckBox(QStringLiteral("배경음/효과음 사용 안함"));
    autoFocus_ = new QCheckBox(QStringLiteral("자동 초점"));
    windowMode_ = new QCheckBox(QStringLiteral("창모드로 실행"));
    resolution_ = new QComboBox;
    resolution_->setObjectName(QStringLiteral("resolution"));
    // The position in this list is the number stored in resolutionIndex, and colourDepthIndex
    // works the same way, so reordering the items would change the meaning of saved files.
    resolution_->addItems({QStringLiteral("800x600"), QStringLiteral("1024x768")});
    colourDepth_ = new QComboBox;
    colourDepth_->setObjectName(QStringLiteral("colourDepth"));
    colourDepth_->addItems({QStringLiteral("16bit"), QStringLiteral("32bit")});
    auto* basicLayout = new QGridLayout(basic_);
    basicLayout->addWidget(soundsOff_, 0, 0, 1, 2);
    basicLayout->addWidget(autoFocus_, 1, 0, 1, 2);
    basicLayout->addWidget(windowMode_, 2, 0, 1, 2);
    basicLayout->addWidget(new QLabel(QStringLiteral("해상도")), 3, 0);
    basicLayout->addWidget(resolution_, 3, 1);
    basicLayout->addWidget(new QLabel(QStringLiteral("색상")), 4, 0);
    basicLayout->addWidget(colourDepth_, 4, 1);
    if (mode == Mode::Runner) {
        // Beside the runner's other options; the keys go with the note below.
        stageScreen_ = new StageScreenPicker;
        stageScreen_->setKeysShown(false);
        basicLayout->addWidget(stageScreen_, 5, 0, 1, 2);
    }
    // Row 6 is empty and takes the spare height, which keeps the rows above together at the top.
    // Row 5 belongs to the stage screen picker and stays unused in the editor.
    basicLayout->setRowStretch(6, 1);

    auto* note = new QLabel(mode == Mode::Runner
                                ? QStringLiteral("* 해당 설정 중 화면 설정은 자리바꾸기 편집기에도 적용됩니다.")
                                : QStringLiteral("* 해당 설정은 자리바꾸기 시에도 적용됩니다.\r\n"
                                                 "* 편집기에서는 고정석 숨기기 기능을 제공하지 않습니다.\r\n"
                                                 "* 화면 설정 이외의 다른 설정은 자리바꾸기의 설정에서 바꾸실 수 "
                                                 "있습니다."));
    note->setWordWrap(true);
    auto* ok = new QPushButton(QStringLiteral("확인"));

    auto* groups = new QHBoxLayout;
    groups->addWidget(screen);
    groups->addWidget(basic_);
    auto* bottom = new QHBoxLayout;
    auto* notes = new QVBoxLayout;
    notes->addWidget(note);
    if (mode == Mode::Runner) {
        auto* keys = new QLabel(PresenterKeyMap::helpLine());
        keys->setObjectName(QStringLiteral("presenterKeys"));
        notes->addWidget(keys);
    }
    bottom->addLayout(notes, 1);
    bottom->addWidget(ok, 0, Qt::AlignBottom);
    // The widgets and layouts made above without a parent become the panel's children when they
    // are added to this layout, and are deleted with it.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(groups);
    layout->addLayout(bottom);

    if (mode == Mode::Editor) {
        // This box sits in the screen group, which stays usable in the editor, so it is disabled
        // by itself; disabling basic_ covers all the controls inside it.
        hideFixed_->setEnabled(false);
        basic_->setEnabled(false);
    }

    // Each button hands pickColour() a reference to its own field of values_. load() assigns into
    // values_ and never replaces the object, so the fields stay where they are.
    connect(background_, &QPushButton::clicked, this, [this] { pickColour(values_.backgroundColour); });
    connect(frontLabel_, &QPushButton::clicked, this, [this] { pickColour(values_.frontLabelColour); });
    connect(boySeat_, &QPushButton::clicked, this, [this] { pickColour(values_.boySeatColour); });
    connect(girlSeat_, &QPushButton::clicked, this, [this] { pickColour(values_.girlSeatColour); });
    connect(fixedSeat_, &QPushButton::clicked, this, [this] { pickColour(values_.fixedSeatColour); });
    connect(textColour_, &QPushButton::clicked, this, &SeatSettingsPanel::pickTextColour);
    connect(font_, &QFontComboBox::currentFontChanged, this, &SeatSettingsPanel::chooseFont);
    // textEdited comes only from the teacher's typing, not from setText(), so load() does not run
    // frontLabelEdited() and needs no guard for it.
    connect(frontLabelText_, &QLineEdit::textEdited, this, &SeatSettingsPanel::frontLabelEdited);
    connect(validator, &StorableTextValidator::refused, this, [this](const QString& hint) {
        hint_->setText(hint);
        hint_->show();
    });
    // QLineEdit also emits this when the validator turns the input down. A hint that is already
    // showing is kept, so the validator's more exact reason is not replaced by the length message.
    // isHidden() tells whether the hint itself was hidden, even while the whole panel is not on
    // screen.
    connect(frontLabelText_, &QLineEdit::inputRejected, this, [this] {
        if (hint_->isHidden()) {
            hint_->setText(QStringLiteral("20자까지 쓸 수 있습니다."));
            hint_->show();
        }
    });
    connect(ok, &QPushButton::clicked, this, &SeatSettingsPanel::accept);

    // Shows the default values until the owner loads a file. Here the argument is values_ itself,
    // so the assignment in load() changes nothing.
    load(values_);
    adjustSize();
}

void SeatSettingsPanel::load(const SeatScreenSettings& settings)
{
    // setCurrentFont() can emit currentFontChanged. Without this flag chooseFont() would overwrite
    // the font name from the file with the family the list resolved it to, and a font missing on
    // this computer would be lost at the next save.
    loading_ = true;
    values_ = settings;
    hideFixed_->setChecked(settings.hideFixedSeats);
    font_->setCurrentFont(QFont(QString::fromStdString(settings.fontName)));
    // The field cuts a text longer than its maximum length, but values_ keeps the whole text until
    // the teacher edits it.
    frontLabelText_->setText(QString::fromStdString(settings.frontLabelText));
    soundsOff_->setChecked(settings.soundsOff);
    autoFocus_->setChecked(settings.autoFocus);
    windowMode_->setChecked(settings.windowMode);
    // An index the list does not have shows nothing and is written back as read.
    resolution_->setCurrentIndex(settings.resolutionIndex >= 0 && settings.resolutionIndex < resolution_->count()
                                     ? settings.resolutionIndex
                                     : -1);
    colourDepth_->setCurrentIndex(settings.colourDepthIndex >= 0 && settings.colourDepthIndex < colourDepth_->count()
                                      ? settings.colourDepthIndex
                                      : -1);
    hint_->hide();
    loading_ = false;
    showSamples();
}

// Starts from values_, so fields without a control here keep what was read. In the editor that
// copy is the whole answer, and the disabled controls are not consulted. In the runner a list
// without a selection leaves its field alone: a stored resolutionIndex of 5 does not fit the two
// items, load() selects -1, and 5 is returned again.
SeatScreenSettings SeatSettingsPanel::settings() const
{
    SeatScreenSettings settings = values_;
    if (mode_ == Mode::Runner) {
        settings.hideFixedSeats = hideFixed_->isChecked();
        settings.soundsOff = soundsOff_->isChecked();
        settings.autoFocus = autoFocus_->isChecked();
        settings.windowMode = windowMode_->isChecked();
        if (resolution_->currentIndex() >= 0)
            settings.resolutionIndex = resolution_->currentIndex();
        if (colourDepth_->currentIndex() >= 0)
            settings.colourDepthIndex = colourDepth_->currentIndex();
    }
    return settings;
}

void SeatSettingsPanel::showSamples()
{
    // The font as the file names it; the list shows the family it resolves to.
    QFont sampleFont(QString::fromStdString(values_.fontName));
    sampleFont.setPointSize(9);
    // The selector limits the colour to the frame. A bare background-color would pass down to the
    // child buttons, and the background and text colour buttons, which get no style of their own,
    // would change too.
    sampleArea_->setStyleSheet(QStringLiteral("QFrame#sampleArea { background-color: %1; }")
                                   .arg(ColourValue::toColor(values_.backgroundColour).name()));
    frontLabel_->setText(QString::fromStdString(values_.frontLabelText));
    // The front label's sample has a fixed text colour; seatTextColour applies to the three seat
    // samples only.
    frontLabel_->setStyleSheet(sampleStyle(values_.frontLabelColour, 0xFFFFFF));
    for (auto [button, colour] :
         {std::pair {boySeat_, values_.boySeatColour}, std::pair {girlSeat_, values_.girlSeatColour},
          std::pair {fixedSeat_, values_.fixedSeatColour}})
        button->setStyleSheet(sampleStyle(colour, values_.seatTextColour));
    for (QPushButton* sample : {frontLabel_, boySeat_, girlSeat_, fixedSeat_})
        sample->setFont(sampleFont);
}

// Writes the picked colour through the reference into values_. When the dialog gives no colour
// back, the value and the samples stay as they are.
void SeatSettingsPanel::pickColour(int& value)
{
    const auto colour = dialogs_.color(window(), ColourValue::toColor(value));
    if (!colour)
        return;
    value = ColourValue::fromColor(*colour);
    showSamples();
}

void SeatSettingsPanel::pickTextColour()
{
    pickColour(values_.seatTextColour);
}

void SeatSettingsPanel::chooseFont(const QFont& font)
{
    if (loading_)
        return;
    values_.fontName = font.family().toStdString();
    showSamples();
}

void SeatSettingsPanel::frontLabelEdited(const QString& text)
{
    values_.frontLabelText = text.toStdString();
    // An accepted edit makes the hint about an earlier refused one out of date.
    hint_->hide();
    showSamples();
}

void SeatSettingsPanel::accept()
{
    hide();
    // The values are in force whether or not the file could be written.
    if (!settingsFile_.isEmpty())
        settings().save(settingsFile_.toStdString());
    // The picker saves to its own file, so this happens even when settingsFile_ is empty. In the
    // editor there is no picker.
    if (stageScreen_)
        stageScreen_->save();
    // Comes last, so a slot runs after both saves have been tried. The controls keep their state
    // while hidden, and settings() can still be called from it.
    emit accepted();
}

} // namespace kelvora
