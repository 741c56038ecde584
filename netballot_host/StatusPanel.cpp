/*
 * Lays out the stage bar, the connected count, the log and the next button, and offers small
 * setters that write straight to them. It holds no vote state: callers push each new value in, and
 * react to the button through nextButton().
 */
#include "netballot_host/StatusPanel.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

namespace kelvora {

StatusPanel::StatusPanel(QWidget* parent) : QWidget(parent)
{
    stageBar_ = new QProgressBar(this);
    stageBar_->setObjectName(QStringLiteral("stageBar"));
    // With this range the format shows stage 2 as "2 / 4". QProgressBar ignores a value outside
    // 0..4 and keeps the one before.
    stageBar_->setRange(0, 4);
    stageBar_->setFormat(QStringLiteral("%v / %m"));
    connected_ = new QLabel(this);
    connected_->setObjectName(QStringLiteral("connectedLabel"));
    QFont bold = connected_->font();
    bold.setBold(true);
    bold.setPointSize(13);
    connected_->setFont(bold);
    log_ = new QPlainTextEdit(this);
    log_->setObjectName(QStringLiteral("log"));
    log_->setReadOnly(true);
    // The bound counts blocks, so one log call whose text holds a line break uses up two or more
    // of them.
    log_->setMaximumBlockCount(LogLines);
    next_ = new QPushButton(QStringLiteral("NEXT ▷"), this);
    next_->setObjectName(QStringLiteral("nextButton"));
    next_->setMinimumSize(130, 60);
    QFont nextFont = next_->font();
    nextFont.setPointSize(14);
    nextFont.setBold(true);
    next_->setFont(nextFont);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("현재 진행 상황"), this), 0, 0);
    layout->addWidget(stageBar_, 1, 0);
    layout->addWidget(connected_, 2, 0);
    // The log and the button span all three rows of the left column; only the log's column
    // stretches, so it takes the spare width.
    layout->addWidget(log_, 0, 1, 3, 1);
    layout->addWidget(next_, 0, 2, 3, 1);
    layout->setColumnStretch(1, 1);
    layout->setColumnMinimumWidth(0, 170);
    setConnected(0);
}

void StatusPanel::setStage(int stage)
{
    stageBar_->setValue(stage);
}

void StatusPanel::setConnected(int count)
{
    connected_->setText(QStringLiteral("%1명 접속됨").arg(count));
}

void StatusPanel::clearLog()
{
    log_->clear();
}

void StatusPanel::log(const QString& line)
{
    log_->appendPlainText(line);
}

} // namespace kelvora
