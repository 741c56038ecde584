/*
 * Builds a framed panel that explains voting from the students' own PCs, with one button for the
 * help page and one for the program folder. Both buttons go through the PageOpener passed in.
 * Closing only hides the panel, so the same object can be shown again.
 */
#include "netballot_host/HelpPanel.h"

#include "ui/PageOpener.h"
#include "ui/PresenterKeyMap.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvora {

HelpPanel::HelpPanel(PageOpener& pages, const QUrl& helpPage, const QString& programFolder, QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("helpPanel"));
    setFrameShape(QFrame::Box);
    // A child widget does not fill its background by default, and the window underneath would show
    // through.
    setAutoFillBackground(true);

    auto* title = new QLabel(QStringLiteral("인터넷 연동 투표?"), this);
    QFont font = title->font();
    font.setPointSize(16);
    font.setBold(true);
    title->setFont(font);
    auto* text = new QPlainTextEdit(this);
    text->setReadOnly(true);
    // The line about the keys comes from PresenterKeyMap, so it follows changes made there.
    text->setPlainText(QStringLiteral(
        "인터넷 연동 투표는 학생들이 한 명씩 앞으로 나와 투표하는 대신, 각자 자기 자리의 컴퓨터에서 "
        "선생님 컴퓨터에 접속하여 동시에 투표하는 방법입니다. 투표에 걸리는 시간이 크게 줄어듭니다.\n\n"
        "학생 컴퓨터마다 투표 프로그램(netballot_client)이 있어야 합니다. 이 프로그램은 Kelvora 프로그램 "
        "폴더에 있으니 학생 컴퓨터로 직접 복사하거나, 같은 폴더의 설치 파일(netballot_client_setup)로 "
        "설치해 주세요. 두 파일 모두 홈페이지에서도 받을 수 있습니다.\n\n"
        "투표하는 학생 한 명마다 컴퓨터가 한 대씩 필요하므로 컴퓨터실에서 하기에 가장 알맞습니다.\n\n") +
        PresenterKeyMap::helpLine());

    // The button shows the address it opens, both taken from helpPage.
    auto* helpButton = new QPushButton(QStringLiteral("페이지로 이동(%1)").arg(helpPage.toString()), this);
    helpButton->setObjectName(QStringLiteral("helpPageButton"));
    auto* folderButton = new QPushButton(QStringLiteral("Kelvora2 프로그램 폴더 열기(netballot_client_setup.exe 있음)"),
                                         this);
    folderButton->setObjectName(QStringLiteral("programFolderButton"));
    auto* close = new QPushButton(QStringLiteral("닫기"), this);
    close->setObjectName(QStringLiteral("closeHelpButton"));

    auto* links = new QGridLayout;
    links->addWidget(new QLabel(QStringLiteral("Kelvora 2 도움말 페이지 ▶▶▶"), this), 0, 0);
    links->addWidget(helpButton, 0, 1);
    links->addWidget(new QLabel(QStringLiteral("투표 프로그램(Client) 설치 파일 ▶▶▶"), this), 1, 0);
    links->addWidget(folderButton, 1, 1);
    // Spare width goes to the buttons, and the captions keep their own width.
    links->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 14, 20, 14);
    layout->addWidget(title);
    layout->addWidget(text, 1);
    layout->addLayout(links);
    layout->addWidget(close, 0, Qt::AlignRight);

    // The handlers run long after the constructor has returned. They copy helpPage and
    // programFolder but keep a reference to pages, so the opener has to outlive this panel.
    connect(helpButton, &QPushButton::clicked, this, [&pages, helpPage] { pages.open(helpPage); });
    connect(folderButton, &QPushButton::clicked, this,
            [&pages, programFolder] { pages.open(QUrl::fromLocalFile(programFolder)); });
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
}

} // namespace kelvora
