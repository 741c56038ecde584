/*
 * Edits one MediaChoice through a stack of two pages, the item list and the path row, with two
 * check boxes below. setChoice() fills the controls and choice() reads them back; the controls
 * themselves hold the state, except for an index the list cannot show, which stays in
 * storedIndex_. User actions end in changed(), and a new path enters through browse(), which
 * checks that it can be stored first. The Dialogs object is held by reference and must outlive the
 * group.
 */
#include "ui/MediaChoiceGroup.h"

#include "core/Cp949.h"
#include "ui/FileRequests.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kelvora {

MediaChoiceGroup::MediaChoiceGroup(MediaChoice::Kind kind, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent)
    , kind_(kind)
    , dialogs_(dialogs)
    , first_(new QStackedWidget(this))
    , items_(new QComboBox)
    , path_(new QLineEdit)
    , browse_(new QPushButton(QStringLiteral("찾아보기")))
    , random_(new QCheckBox(QStringLiteral("무작위 선택")))
    , custom_(new QCheckBox(QStringLiteral("사용자 지정")))
{
    items_->setObjectName(QStringLiteral("itemList"));
    path_->setObjectName(QStringLiteral("pathBox"));
    browse_->setObjectName(QStringLiteral("browseButton"));
    random_->setObjectName(QStringLiteral("randomBox"));
    custom_->setObjectName(QStringLiteral("customBox"));

    // The row of an item is its index in MediaChoice, so the order of itemTexts() must be kept.
    for (const std::string& text : MediaChoice::itemTexts(kind))
        items_->addItem(QString::fromStdString(text));
    // Paths come from the file dialog only, so a stored path is always one that exists.
    path_->setReadOnly(true);
    path_->setText(QString::fromUtf8(MediaChoice::NoPath));

    auto* customRow = new QWidget;
    auto* customLayout = new QHBoxLayout(customRow);
    customLayout->setContentsMargins(0, 0, 0, 0);
    customLayout->setSpacing(2);
    customLayout->addWidget(path_, 1);
    customLayout->addWidget(browse_);
    first_->addWidget(items_);
    first_->addWidget(customRow);
    // Both pages share the list's height, so switching between them does not move the layout.
    first_->setFixedHeight(items_->sizeHint().height());

    auto* boxes = new QHBoxLayout;
    boxes->setContentsMargins(0, 0, 0, 0);
    boxes->addWidget(random_);
    boxes->addWidget(custom_);
    boxes->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(first_);
    layout->addLayout(boxes);

    // activated and clicked come from the user alone, not from setCurrentIndex() or setChecked();
    // this is what keeps setChoice() silent.
    connect(items_, &QComboBox::activated, this, &MediaChoiceGroup::changed);
    connect(random_, &QCheckBox::clicked, this, &MediaChoiceGroup::changed);
    connect(custom_, &QCheckBox::clicked, this, [this](bool checked) {
        showCustom(checked);
        emit changed();
    });
    connect(browse_, &QPushButton::clicked, this, &MediaChoiceGroup::browse);
}

// Every kind other than Music gets the image filter.
Dialogs::FileRequest MediaChoiceGroup::fileRequest(MediaChoice::Kind kind)
{
    if (kind == MediaChoice::Kind::Music)
        return fileRequests::toOpen(
            QStringLiteral("음악 파일(*.mp3, *.wav, *.wma)|*.mp3;*.wav;*.wma|모든 파일(*.*)|*.*"),
            QStringLiteral("mp3"));
    return fileRequests::toOpen(QStringLiteral("이미지 파일(*.jpg, *.bmp)|*.jpg;*.bmp|모든 파일(*.*)|*.*"),
                                QStringLiteral("jpg"));
}

void MediaChoiceGroup::setChoice(const MediaChoice& choice)
{
    // An index without an item shows no item and is kept as it is.
    items_->setCurrentIndex(choice.index >= 0 && choice.index < items_->count() ? choice.index : -1);
    // With five items and an index of 7 the list shows nothing and choice() still returns 7, so
    // loading and saving does not alter the value. Once the user picks an item, that item's index
    // is returned instead.
    storedIndex_ = choice.index;
    random_->setChecked(choice.random);
    custom_->setChecked(choice.custom);
    path_->setText(QString::fromStdString(choice.path));
    showCustom(choice.custom);
}

MediaChoice MediaChoiceGroup::choice() const
{
    MediaChoice choice;
    const int shown = items_->currentIndex();
    choice.index = shown >= 0 ? shown : storedIndex_;
    choice.random = random_->isChecked();
    choice.custom = custom_->isChecked();
    choice.path = path_->text().toStdString();
    return choice;
}

void MediaChoiceGroup::showCustom(bool custom)
{
    first_->setCurrentIndex(custom ? 1 : 0);
    // The box is disabled but keeps its check mark, so choice() can report random and custom both
    // set.
    random_->setEnabled(!custom);
}

void MediaChoiceGroup::browse()
{
    const QString path = dialogs_.openFile(window(), fileRequest(kind_));
    // An empty path means that no file was chosen; the old path stays and no signal goes out.
    if (path.isEmpty())
        return;
    // The path field ends at ";" and is read up to its byte limit, so such a path
    // would come back from the file as another one.
    const std::string utf8 = path.toStdString();
    if (path.contains(QLatin1Char(';')) || !cp949::canEncode(utf8) ||
        cp949::byteLength(utf8) > MediaChoice::PathFieldLimit) {
        dialogs_.message(window(), caption_,
                         QStringLiteral("이 파일의 경로는 저장할 수 없습니다 (';' 문자, 저장할 수 없는 글자 "
                                        "또는 너무 긴 경로).\n다른 폴더나 이름의 파일을 선택해 주세요."),
                         Dialogs::Icon::Warning);
        return;
    }
    // The path is set before the signals, so a handler that calls choice() already gets the new
    // one.
    path_->setText(path);
    emit fileChosen();
    emit changed();
}

} // namespace kelvora
