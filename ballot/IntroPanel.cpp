/*
 * Lays out the instructions shown before voting at fixed coordinates in a raised, pale yellow
 * frame, and turns a press of the start button into startRequested. The constructor builds the
 * children once; afterwards setItemCount changes only the number in the middle sentence. Voting
 * and animation are left to the owner.
 */
#include "ballot/IntroPanel.h"

#include <QLabel>
#include <QPushButton>

namespace kelvora {
namespace {

// The box height follows the font, pixels + 16, so an 18 pixel line gets 34 pixels. The parent
// owns the label.
QLabel* line(const QString& text, QWidget* parent, int top, int pixels, bool bold = false)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPixelSize(pixels);
    font.setBold(bold);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(20, top, IntroPanel::Width - 40, pixels + 16);
    return label;
}

} // namespace

IntroPanel::IntroPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("introPanel"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(255, 252, 236));
    setPalette(colours);

    QLabel* title = line(QStringLiteral("투표를 시작합니다!"), this, 40, 34, true);
    QPalette red = title->palette();
    red.setColor(QPalette::WindowText, QColor(220, 0, 0));
    title->setPalette(red);
    line(QStringLiteral("투표는 한 사람씩 나와서 하는 방식으로 진행됩니다."), this, 130, 18);
    // One sentence is split over three labels so that the count can be larger and bold. Their
    // boxes span x 20 to 250, 255 to 335 and 340 to 580, replacing the full-width boxes from
    // line().
    auto* each = line(QStringLiteral("한 사람당 각각"), this, 180, 18);
    each->setGeometry(20, 180, 230, 34);
    each->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    count_ = line(QString(), this, 180, 24, true);
    count_->setObjectName(QStringLiteral("introCount"));
    count_->setGeometry(255, 180, 80, 34);
    auto* rest = line(QStringLiteral("의 투표를 하셔야 합니다."), this, 180, 18);
    rest->setGeometry(340, 180, 240, 34);
    rest->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    line(QStringLiteral("투표하는 동안에는 마우스가 표시되지 않습니다."), this, 230, 18);
    line(QStringLiteral("키보드의 숫자 버튼을 이용해서 투표") + QStringLiteral("해 주세요!"), this, 270, 18, true);

    auto* start = new QPushButton(QStringLiteral("투표 시작하기"), this);
    start->setObjectName(QStringLiteral("beginVoting"));
    QFont buttonFont = start->font();
    buttonFont.setPixelSize(20);
    buttonFont.setBold(true);
    start->setFont(buttonFont);
    start->setGeometry((Width - 220) / 2, 380, 220, 56);
    connect(start, &QPushButton::clicked, this, &IntroPanel::startRequested);
}

void IntroPanel::setItemCount(int count)
{
    count_->setText(QStringLiteral("%1개").arg(count));
}

} // namespace kelvora
