/*
 * Displays the lines of a pre-start report over its parent and passes its two button clicks on as
 * signals. It decides nothing itself: the caller says whether a start is possible, and hides the
 * panel again after either signal.
 */
#include "dutydraw/StartCheckPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvora {

StartCheckPanel::StartCheckPanel(QWidget* parent)
    : QFrame(parent)
    , report_(new QPlainTextEdit(this))
    , start_(new QPushButton(QStringLiteral("시작"), this))
{
    setObjectName(QStringLiteral("checkPanel"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    // A child widget paints no background of its own by default, so the window below would show
    // through.
    setAutoFillBackground(true);

    auto* title = new QLabel(QStringLiteral("당번정하기 시작전 확인"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    report_->setObjectName(QStringLiteral("checkReport"));
    report_->setReadOnly(true);
    report_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    start_->setObjectName(QStringLiteral("checkStart"));
    auto* close = new QPushButton(QStringLiteral("닫기"), this);
    close->setObjectName(QStringLiteral("checkClose"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(start_);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(report_, 1);
    layout->addLayout(buttons);

    connect(start_, &QPushButton::clicked, this, &StartCheckPanel::startRequested);
    connect(close, &QPushButton::clicked, this, &StartCheckPanel::closeRequested);
    // Otherwise the panel would appear together with its parent, before there is a report.
    hide();
}

void StartCheckPanel::showReport(const std::vector<std::string>& lines, bool canStart)
{
    // The panel is reused for each check, so the lines of the last report have to go first.
    report_->clear();
    for (const std::string& line : lines)
        report_->appendPlainText(QString::fromStdString(line));
    start_->setEnabled(canStart);
    show();
    raise();
}

QString StartCheckPanel::reportText() const
{
    return report_->toPlainText();
}

} // namespace kelvora
