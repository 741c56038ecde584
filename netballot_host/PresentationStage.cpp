/*
 * Builds the fixed-size presentation window: a top bar, a stack holding one screen per stage, and
 * the status panel. Moving to another stage goes through showStage, which turns the stack's page
 * and the stage bar together so that the two agree. The screens and the panel are handed out
 * through the getters, and their content is filled in from outside.
 */
#include "netballot_host/PresentationStage.h"

#include "netballot_host/ContentScreen.h"
#include "netballot_host/HostEndPanel.h"
#include "netballot_host/JoinScreen.h"
#include "netballot_host/StatusPanel.h"
#include "netballot_host/VotingScreen.h"
#include "ui/ClockLabel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kelvora {
namespace {

// The width is the 800 of DesignSize less the left and right layout margins of 8 each: 800 - 8 - 8
// = 784.
constexpr QSize ScreenSize {784, 415};

} // namespace

PresentationStage::PresentationStage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("presentationStage"));
    setFixedSize(DesignSize);
    setAutoFillBackground(true);

    screens_ = new QStackedWidget(this);
    screens_->setObjectName(QStringLiteral("stageScreen"));
    screens_->setFixedSize(ScreenSize);
    screens_->setFrameShape(QFrame::StyledPanel);
    join_ = new JoinScreen(screens_);
    content_ = new ContentScreen(screens_);
    voting_ = new VotingScreen(screens_);
    end_ = new HostEndPanel(screens_);
    // The order here fixes the page index: stage n is page n - 1. The first page added becomes
    // current, so the join screen shows before any showStage call.
    for (QWidget* screen : {static_cast<QWidget*>(join_), static_cast<QWidget*>(content_),
                            static_cast<QWidget*>(voting_), static_cast<QWidget*>(end_)})
        screens_->addWidget(screen);
    status_ = new StatusPanel(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 8);
    layout->setSpacing(6);
    layout->addWidget(createTopBar());
    layout->addWidget(screens_);
    layout->addWidget(status_, 1);
}

QWidget* PresentationStage::createTopBar()
{
    auto* bar = new QWidget(this);
    quit_ = new QPushButton(QStringLiteral("종료"), bar);
    quit_->setObjectName(QStringLiteral("quitButton"));
    auto* title = new QLabel(QStringLiteral("Kelvora 인터넷 연동 투표"), bar);
    QFont font = title->font();
    font.setBold(true);
    font.setPointSize(12);
    title->setFont(font);
    auto* clock = new ClockLabel(bar);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(quit_);
    layout->addSpacing(10);
    layout->addWidget(title, 1);
    layout->addWidget(clock);
    return bar;
}

void PresentationStage::showStage(int stage)
{
    // Stages count from 1 and pages from 0, so stage 3 gives page 2; a stage of 0 or 7 is held to
    // page 0 or 3.
    screens_->setCurrentIndex(std::clamp(stage, 1, 4) - 1);
    status_->setStage(stage);
}

QWidget* PresentationStage::screenArea() const
{
    return screens_;
}

} // namespace kelvora
