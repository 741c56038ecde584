/*
 * Lays out the top strip of a start window and passes its two button clicks on as signals, leaving
 * what they do to the window.
 */
#include "ui/RunnerTitleBar.h"

#include "ui/GuiTools.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvora {

RunnerTitleBar::RunnerTitleBar(const QString& moduleLine, QWidget* parent) : QWidget(parent)
{
    auto* settings = new QPushButton(QStringLiteral("설정"), this);
    settings->setObjectName(QStringLiteral("settingsButton"));
    auto* quit = new QPushButton(QStringLiteral("종료"), this);
    auto* version = gui::plainLabel(moduleLine, this);
    version->setObjectName(QStringLiteral("versionLabel"));
    QFont bold = version->font();
    bold.setBold(true);
    // Relative to the label's own font, so 9 points become 12.
    bold.setPointSize(bold.pointSize() + 3);
    version->setFont(bold);
    auto* package = gui::plainLabel(QStringLiteral("이 프로그램은 Kelvora2 프로그램 패키지의 일부입니다."), this);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    titles->addWidget(version, 0, Qt::AlignCenter);
    titles->addWidget(package, 0, Qt::AlignCenter);
    auto* layout = new QHBoxLayout(this);
    // Without margins of its own the bar lines up with the edges of whatever holds it.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(settings, 0, Qt::AlignTop);
    // The titles take the spare width between the two buttons, which keep their natural size at
    // the top corners.
    layout->addLayout(titles, 1);
    layout->addWidget(quit, 0, Qt::AlignTop);
    connect(settings, &QPushButton::clicked, this, &RunnerTitleBar::settingsRequested);
    connect(quit, &QPushButton::clicked, this, &RunnerTitleBar::quitRequested);
}

} // namespace kelvora
