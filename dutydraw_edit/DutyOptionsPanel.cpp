/*
 * Lays out the draw method, the no-repeat box and the music and picture choices, and turns changes
 * a save has to write into one signal, edited(). The option values live in the widgets:
 * showOptions() puts a document's values in, and noRepeat(), music() and picture() read them out.
 * Each media choice is paired with a preview button, and stopPreviews() ends both previews
 * together.
 */
#include "dutydraw_edit/DutyOptionsPanel.h"

#include "dutydraw_edit/DutyEditorTexts.h"

#include "ui/GuiTools.h"
#include "ui/MediaChoiceGroup.h"
#include "ui/MediaPreviewButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace kelvora {

DutyOptionsPanel::DutyOptionsPanel(Dialogs& dialogs, const QString& startFolder, PicturePreview* preview,
                                   QWidget* parent)
    : QWidget(parent)
    , methods_(new QComboBox(this))
    , noRepeat_(new QCheckBox(gui::fromUtf8(dutyEditorTexts::NoRepeat), this))
    , music_(new MediaChoiceGroup(MediaChoice::Kind::Music, dialogs, this))
    , picture_(new MediaChoiceGroup(MediaChoice::Kind::Picture, dialogs, this))
{
    methods_->setObjectName(QStringLiteral("methodList"));
    // The order matters: resetMethod() relies on the first entry being index 0.
    methods_->addItems({gui::fromUtf8(dutyEditorTexts::OneByOne), gui::fromUtf8(dutyEditorTexts::AllAtOnce)});
    noRepeat_->setObjectName(QStringLiteral("noRepeatBox"));
    music_->setObjectName(QStringLiteral("musicChoice"));
    picture_->setObjectName(QStringLiteral("pictureChoice"));
    const QString caption = gui::fromUtf8(dutyEditorTexts::Caption);
    music_->setMessageCaption(caption);
    picture_->setMessageCaption(caption);

    const MediaPreviewButton::Options options {startFolder, caption, MediaPreviewButton::MusicEnd::StopAndRewind};
    // The preview buttons take a reference to their choice group, so the groups have to be built
    // before them, as the initializer list does.
    musicPreview_ = new MediaPreviewButton(*music_, dialogs, options, this);
    musicPreview_->setObjectName(QStringLiteral("musicPreview"));
    picturePreview_ = new MediaPreviewButton(*picture_, dialogs, options, this);
    picturePreview_->setObjectName(QStringLiteral("picturePreview"));
    // Only the picture button needs a panel to draw in. The panel comes from the caller, who must
    // create it before this one.
    picturePreview_->setPicturePreview(preview);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setVerticalSpacing(2);
    layout->addWidget(gui::plainLabel(QStringLiteral("정하는 방법"), this), 0, 0);
    layout->addWidget(methods_, 0, 1, 1, 2);
    layout->addWidget(noRepeat_, 1, 0, 1, 3);
    layout->addWidget(gui::plainLabel(QStringLiteral("배경 음악"), this), 2, 0, Qt::AlignTop);
    layout->addWidget(music_, 2, 1);
    layout->addWidget(musicPreview_, 2, 2, Qt::AlignTop);
    layout->addWidget(gui::plainLabel(QStringLiteral("배경 화면"), this), 3, 0, Qt::AlignTop);
    layout->addWidget(picture_, 3, 1);
    layout->addWidget(picturePreview_, 3, 2, Qt::AlignTop);
    // Spare width goes to the middle column with the media choices, so labels and preview buttons
    // keep their own width.
    layout->setColumnStretch(1, 1);

    // Both are written into the file, so changing them is an edit to save.
    connect(noRepeat_, &QCheckBox::clicked, this, &DutyOptionsPanel::edited);
    connect(music_, &MediaChoiceGroup::changed, this, &DutyOptionsPanel::edited);
    connect(picture_, &MediaChoiceGroup::changed, this, &DutyOptionsPanel::edited);
}

bool DutyOptionsPanel::noRepeat() const
{
    return noRepeat_->isChecked();
}

MediaChoice DutyOptionsPanel::music() const
{
    return music_->choice();
}

MediaChoice DutyOptionsPanel::picture() const
{
    return picture_->choice();
}

void DutyOptionsPanel::showOptions(bool noRepeat, const MediaChoice& music, const MediaChoice& picture)
{
    // setChecked() emits toggled but not clicked, and edited() hangs on clicked, so showing a
    // loaded document does not mark it as modified.
    noRepeat_->setChecked(noRepeat);
    music_->setChoice(music);
    picture_->setChoice(picture);
}

void DutyOptionsPanel::resetMethod()
{
    // showOptions() does not touch the method, so a caller who wants a fresh panel has to call
    // this too.
    methods_->setCurrentIndex(0);
}

void DutyOptionsPanel::stopPreviews()
{
    musicPreview_->stopPreview();
    picturePreview_->stopPreview();
}

} // namespace kelvora
