/*
 * Builds the strip of controls over the stage and places them for a given stage width. The
 * constructor fixes the left group from the bar's left edge, while placeFor sets the bar itself
 * and the right group, so it has to run before the bar is shown. The bar holds no logic: its owner
 * connects to the controls through the getters.
 */
#include "seatswap/PresentationTopBar.h"

#include "ui/ClockLabel.h"
#include "ui/DateLabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace kelvora {

PresentationTopBar::PresentationTopBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TopBar"));
    // Without this attribute a plain QWidget subclass does not paint the style sheet's background
    // and border.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#TopBar { background: rgba(255, 255, 255, 215); border: 1px solid #a0a0a0; }"));
    zoomIn_ = new QPushButton(QStringLiteral("확대"), this);
    zoomIn_->setToolTip(QStringLiteral("확대"));
    zoomIn_->setGeometry(4, 4, 44, 26);
    zoomOut_ = new QPushButton(QStringLiteral("축소"), this);
    zoomOut_->setToolTip(QStringLiteral("축소"));
    zoomOut_->setGeometry(50, 4, 44, 26);
    fit_ = new QPushButton(QStringLiteral("맞춤"), this);
    fit_->setObjectName(QStringLiteral("fitZoom"));
    fit_->setToolTip(QStringLiteral("모든 자리와 칠판이 보이는 가장 큰 크기로 맞춥니다."));
    fit_->setGeometry(96, 4, 44, 26);
    studentList_ = new QPushButton(QStringLiteral("학생 목록"), this);
    studentList_->setGeometry(146, 4, 72, 26);
    autoFocus_ = new QCheckBox(QStringLiteral("자동 초점"), this);
    autoFocus_->setGeometry(224, 4, 82, 26);
    teachersView_ = new QCheckBox(QStringLiteral("선생님 관점"), this);
    teachersView_->setGeometry(308, 4, 96, 26);
    teachersView_->setEnabled(false);
    captions_ = new QComboBox(this);
    captions_->addItems({QStringLiteral("이름"), QStringLiteral("번호"), QStringLiteral("번호+이름")});
    captions_->setGeometry(406, 4, 90, 26);
    date_ = new DateLabel(this);
    clock_ = new ClockLabel(this);
    quit_ = new QPushButton(QStringLiteral("종료"), this);
    // Clicking or tabbing never gives these controls the keyboard focus.
    for (QWidget* control : std::initializer_list<QWidget*> {zoomIn_, zoomOut_, fit_, studentList_, autoFocus_,
                                                             teachersView_, captions_, quit_})
        control->setFocusPolicy(Qt::NoFocus);
}

// The second subtraction of 8 turns stage positions into bar positions. At width 800 the date
// starts at 504, clear of the caption list, which ends at 496.
void PresentationTopBar::placeFor(int clientWidth)
{
    setGeometry(8, 8, clientWidth - 16, 34);
    // The date, clock and "종료" keep their places from the right edge of the stage.
    date_->setGeometry(clientWidth - 288 - 8, 4, 124, 26);
    clock_->setGeometry(clientWidth - 160 - 8, 4, 84, 26);
    quit_->setGeometry(clientWidth - 70 - 8, 4, 56, 26);
}

} // namespace kelvora
