/*
 * Lays out the start window's run options and moves them between its controls and a
 * DutyDrawDocument. showDocument fills the controls from a file and applyTo writes them back,
 * while the draw method belongs to the run and is read through method() on its own.
 */
#include "dutydraw/DutyRunOptionsGroup.h"

#include "dutydraw/DutyDrawTexts.h"
#include "ui/MediaChoiceGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>

namespace kelvora {

DutyRunOptionsGroup::DutyRunOptionsGroup(Dialogs& dialogs, QWidget* parent)
    : QGroupBox(QStringLiteral("파일 상세 설정"), parent)
    , methods_(new QComboBox(this))
    , noRepeat_(new QCheckBox(QString::fromUtf8(dutyDrawTexts::NoRepeat), this))
    , music_(new MediaChoiceGroup(MediaChoice::Kind::Music, dialogs, this))
    , picture_(new MediaChoiceGroup(MediaChoice::Kind::Picture, dialogs, this))
{
    methods_->setObjectName(QStringLiteral("methodList"));
    // The order matters: method() tells the two apart by their index.
    methods_->addItems({QString::fromUtf8(dutyDrawTexts::OneByOne), QString::fromUtf8(dutyDrawTexts::AllAtOnce)});
    noRepeat_->setObjectName(QStringLiteral("noRepeatBox"));
    music_->setObjectName(QStringLiteral("musicChoice"));
    picture_->setObjectName(QStringLiteral("pictureChoice"));
    music_->setMessageCaption(QString::fromUtf8(dutyDrawTexts::Caption));
    picture_->setMessageCaption(QString::fromUtf8(dutyDrawTexts::Caption));

    auto* layout = new QFormLayout(this);
    layout->setRowWrapPolicy(QFormLayout::WrapAllRows);
    layout->addRow(QStringLiteral("정하는 방법"), methods_);
    layout->addRow(noRepeat_);
    layout->addRow(QStringLiteral("배경 음악"), music_);
    layout->addRow(QStringLiteral("배경 화면"), picture_);
}

void DutyRunOptionsGroup::showDocument(const DutyDrawDocument& document)
{
    noRepeat_->setChecked(document.noRepeat);
    showMedia(document.music, document.picture);
}

// Writes only these three fields, so the students and duties in the document stay as they are.
void DutyRunOptionsGroup::applyTo(DutyDrawDocument& document) const
{
    document.noRepeat = noRepeat_->isChecked();
    document.music = music_->choice();
    document.picture = picture_->choice();
}

DutyRun::Method DutyRunOptionsGroup::method() const
{
    // Index 1 is the second item added in the constructor; any other index, also -1 for no
    // selection, means one by one.
    return methods_->currentIndex() == 1 ? DutyRun::Method::AllAtOnce : DutyRun::Method::OneByOne;
}

void DutyRunOptionsGroup::showMedia(const MediaChoice& music, const MediaChoice& picture)
{
    music_->setChoice(music);
    picture_->setChoice(picture);
}

} // namespace kelvora
