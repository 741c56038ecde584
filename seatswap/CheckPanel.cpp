/*
 * Builds a fixed-size panel and fills it from a finished pre-start report. The constructor creates
 * the widgets and leaves the start button disabled; showReport then sets the memo, that button and
 * the result label together from one report. Neither button is connected here, so their clicks
 * have to be wired through the accessors.
 */
#include "seatswap/CheckPanel.h"

#include "ui/ColourValue.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvora {

CheckPanel::CheckPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("CheckPanel"));
    setFixedSize(500, 300);
    setAutoFillBackground(true);
    // The selector names the panel itself; without it the child labels, being frames too, would
    // take on the border and background.
    setStyleSheet(QStringLiteral("#CheckPanel { background: #f4f6fb; border: 2px solid #506090; }"));
    auto* title = new QLabel(QStringLiteral("자리바꾸기 시작전 확인"), this);
    title->setFixedHeight(28);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("background: #506090; color: white; font-weight: bold;"));
    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("CheckMemo"));
    memo_->setReadOnly(true);
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* heading = new QLabel(QStringLiteral("[검사결과]"), this);
    result_ = new QLabel(this);
    result_->setObjectName(QStringLiteral("CheckResult"));
    QFont bold = result_->font();
    bold.setBold(true);
    bold.setPixelSize(16);
    result_->setFont(bold);
    start_ = new QPushButton(QStringLiteral("시작"), this);
    start_->setMinimumSize(90, 34);
    start_->setEnabled(false);
    close_ = new QPushButton(QStringLiteral("닫기"), this);
    close_->setMinimumSize(90, 34);

    // The two inner layouts have no parent here and are owned once addLayout nests them.
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(8);
    bottom->addWidget(heading);
    bottom->addWidget(result_, 1);
    bottom->addWidget(start_);
    bottom->addWidget(close_);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 8, 12, 12);
    body->setSpacing(8);
    body->addWidget(memo_, 1);
    body->addLayout(bottom);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(title);
    layout->addLayout(body, 1);
}

void CheckPanel::showReport(const PreStartCheck::Report& report)
{
    // Clearing first lets the panel show a second report without the lines of the first.
    memo_->clear();
    // The memo holds plain text; file names and student names stay as typed.
    for (const std::string& line : report.lines)
        memo_->appendPlainText(QString::fromStdString(line));
    // Warnings do not block the start: 0 errors and 3 warnings still enable the button.
    start_->setEnabled(report.errors == 0);
    result_->setText(QString::fromUtf8(PreStartCheck::resultText(report.result)));
    QPalette colours = result_->palette();
    colours.setColor(QPalette::WindowText, ColourValue::toColor(PreStartCheck::resultColour(report.result)));
    result_->setPalette(colours);
}

} // namespace kelvora
