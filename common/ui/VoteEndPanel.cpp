/*
 * Builds a fixed-layout panel with two ways on from a finished vote. The reveal button only emits
 * a signal carrying the chosen mode, so opening the screen is left to the receiver. The save
 * button runs saveResult(), which asks for a path, fetches the result through the source callback,
 * hands it to VoteResultFile and reports the outcome in a dialog.
 */
#include "ui/VoteEndPanel.h"

#include "core/VoteResultFile.h"
#include "ui/FileRequests.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace kelvora {
namespace {

constexpr const char* Caption = "투표하기";

} // namespace

VoteEndPanel::VoteEndPanel(Dialogs& dialogs, const DateSource& dates, QWidget* parent)
    : QFrame(parent)
    , dialogs_(dialogs)
    , dates_(dates)
{
    setObjectName(QStringLiteral("endPanel"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    resize(Width, Height);

    auto* note = new QLabel(QStringLiteral("투표가 모두 끝났습니다.\r\n투표 결과를 바로 확인하거나,\r\n"
                                           "확인하지 않고 결과를 바로 저장하실 수도 있습니다."),
                            this);
    QFont noteFont = note->font();
    noteFont.setPixelSize(17);
    note->setFont(noteFont);
    note->setAlignment(Qt::AlignCenter);
    note->setGeometry(20, 16, Width - 40, 100);

    auto* reveal = new QGroupBox(QStringLiteral("투표 결과 확인하기"), this);
    reveal->setGeometry(20, 130, 330, 180);
    modes_ = new QComboBox(reveal);
    modes_->setObjectName(QStringLiteral("revealMode"));
    modes_->addItems({QStringLiteral("간단하게 확인하기"), QStringLiteral("긴장감있게 확인하기")});
    modes_->setGeometry(20, 36, 290, 30);
    auto* show = new QPushButton(QStringLiteral("투표 결과 확인하기!"), reveal);
    show->setGeometry(20, 90, 290, 60);

    auto* save = new QGroupBox(QStringLiteral("저장하기"), this);
    save->setGeometry(370, 130, 210, 180);
    auto* saveButton = new QPushButton(QStringLiteral("투표 결과 저장"), save);
    saveButton->setGeometry(20, 90, 170, 60);

    QFont buttonFont = show->font();
    buttonFont.setPixelSize(16);
    buttonFont.setBold(true);
    show->setFont(buttonFont);
    saveButton->setFont(buttonFont);

    // The mode is read at the click, so the signal carries the selection as it stands then.
    connect(show, &QPushButton::clicked, this, [this] { emit revealRequested(mode()); });
    connect(saveButton, &QPushButton::clicked, this, &VoteEndPanel::saveResult);
}

// The combo box entries stand in the order modeOfListIndex() expects; an index other than 1,
// including -1 for no selection, gives Quick.
VoteResultScreen::Mode VoteEndPanel::mode() const
{
    return VoteResultScreen::modeOfListIndex(modes_->currentIndex());
}

bool VoteEndPanel::saveResult()
{
    const QString path = dialogs_.saveFile(
        this, fileRequests::toSave(VoteResultFile::Filter, VoteResultFile::Extension, lastPath_));
    if (path.isEmpty())
        return false;
    // Kept before the save is tried, so even after a failure the next dialog request is built from
    // this path.
    lastPath_ = path;
    // Fetched only once a path is chosen, so a cancelled dialog never calls the source. Without a
    // source a default VoteResult is saved.
    const VoteResult result = source_ ? source_() : VoteResult {};
    const SaveResult saved = VoteResultFile::save(QFile::encodeName(path).toStdString(), result, dates_.today());
    if (!saved) {
        dialogs_.message(this, QString::fromUtf8(Caption), QString::fromStdString(saved.message), Dialogs::Icon::Error);
        return false;
    }
    dialogs_.message(this, QString::fromUtf8(Caption), QStringLiteral("저장 성공!"), Dialogs::Icon::Information);
    return true;
}

} // namespace kelvora
