#include "seatswap/CheckPanel.h"

#include "ui/ColourValue.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kelvora {

CheckPanel::CheckPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("CheckPanel"));
    setFixedSize(500, 300);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("#CheckPanel { background: #f4f6fb; border: 2px solid #506090; }"));
    auto* title = new QLabel(QStringLiteral("자리바꾸기 시작전 확인"), this);
    title->setGeometry(0, 0, width(), 28);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("background: #506090; color: white; font-weight: bold;"));
    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("CheckMemo"));
    memo_->setReadOnly(true);
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo_->setGeometry(10, 36, width() - 20, 208);
    auto* heading = new QLabel(QStringLiteral("[검사결과]"), this);
    heading->setGeometry(12, 254, 70, 30);
    result_ = new QLabel(this);
    result_->setObjectName(QStringLiteral("CheckResult"));
    result_->setGeometry(84, 254, 200, 30);
    QFont bold = result_->font();
    bold.setBold(true);
    bold.setPixelSize(16);
    result_->setFont(bold);
    start_ = new QPushButton(QStringLiteral("시작"), this);
    start_->setGeometry(300, 252, 90, 34);
    start_->setEnabled(false);
    close_ = new QPushButton(QStringLiteral("닫기"), this);
    close_->setGeometry(398, 252, 90, 34);
}

void CheckPanel::showReport(const PreStartCheck::Report& report)
{
    memo_->clear();
    // The memo holds plain text; file names and student names stay as typed.
    for (const std::string& line : report.lines)
        memo_->appendPlainText(QString::fromStdString(line));
    start_->setEnabled(report.errors == 0);
    result_->setText(QString::fromUtf8(PreStartCheck::resultText(report.result)));
    QPalette colours = result_->palette();
    colours.setColor(QPalette::WindowText, ColourValue::toColor(PreStartCheck::resultColour(report.result)));
    result_->setPalette(colours);
}

} // namespace kelvora
