/*
 * Fills the about panel with a read-only text and a framed row holding the maker's logo and a home
 * page button. The text merges the caller's version with one line per entry of the program table.
 * The panel opens no page itself but passes the click on as a signal.
 */
#include "kelvora/AboutPanel.h"

#include "kelvora/LauncherArt.h"
#include "kelvora/ProgramTable.h"
#include "ui/GuiTools.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvora {

namespace {

// One line per program of the suite, as the program table gives them.
QString moduleVersions()
{
    // Each line ends with its own line break, so the text that follows the list can start directly
    // after it.
    QString lines;
    for (const ProgramRow& program : programTable)
        lines += QStringLiteral("  · %1  v %2\n").arg(gui::fromUtf8(program.caption), gui::fromUtf8(program.version));
    return lines;
}

} // namespace

// Every widget gets a parent here, so Qt deletes them along with the panel.
AboutPanel::AboutPanel(const QString& versionText, QWidget* parent)
    : LauncherPanel(QStringLiteral("Kelvora 2 정보"), QSize(480, 380), parent)
{
    auto* text = new QPlainTextEdit(this);
    text->setObjectName(QStringLiteral("aboutText"));
    text->setReadOnly(true);
    text->setPlainText(aboutText(versionText));

    auto* makerBox = new QFrame(this);
    makerBox->setFrameShape(QFrame::StyledPanel);
    auto* logo = new QLabel(makerBox);
    logo->setPixmap(LauncherArt::makerLogo());
    auto* home = new QPushButton(QStringLiteral("Kelvora 2 홈페이지"), makerBox);
    auto* makerLayout = new QHBoxLayout(makerBox);
    makerLayout->addWidget(logo);
    makerLayout->addStretch();
    makerLayout->addWidget(home);

    // The stretch of 1 gives spare height to the text, while the frame below keeps its natural
    // height.
    content()->addWidget(text, 1);
    content()->addWidget(makerBox);

    // Connects signal to signal, so the receiver of homePageRequested decides what a click does.
    connect(home, &QPushButton::clicked, this, &AboutPanel::homePageRequested);
}

// Static, so the text can be produced without building a panel.
QString AboutPanel::aboutText(const QString& versionText)
{
    // Both values go into one arg call, which replaces the markers in a single pass. With chained
    // calls, a “%2” inside the version text would be taken for a marker.
    return QStringLiteral("Vantrel Kelvora 2  %1\n"
                          "배포일: 2009년 3월 2일\n"
                          "\n"
                          "선생님을 위한 학급 활동 도우미입니다.\n"
                          "자리바꾸기, 당번정하기, 투표하기, 인터넷 연동 투표를\n"
                          "교실 컴퓨터와 프로젝터로 진행할 수 있습니다.\n"
                          "\n"
                          "[모듈 버전]\n"
                          "%2"
                          "\n"
                          "[업데이트 내역]\n"
                          "v 2.09\n"
                          "  - 시작할 때 새 버전과 공지사항을 확인합니다.\n"
                          "  - 트레이 아이콘에서 모든 모듈을 실행할 수 있습니다.\n"
                          "v 2.08\n"
                          "  - 자리바꾸기: 짝 중복 방지와 같은 자리 중복 방지를 추가했습니다.\n"
                          "  - 자리 배치도를 인쇄하고 그림으로 저장할 수 있습니다.\n"
                          "v 2.07\n"
                          "  - 인터넷 연동 투표를 새로 추가했습니다.\n"
                          "  - 투표결과 편집기에서 지난 투표 결과를 인쇄할 수 있습니다.\n"
                          "v 2.00\n"
                          "  - Kelvora 2 첫 배포: 네 가지 학급 활동과 편집기를 한 곳에서 실행합니다.\n"
                          "\n"
                          "Copyright (C) Vantrel. All rights reserved.")
        .arg(versionText, moduleVersions());
}

} // namespace kelvora
