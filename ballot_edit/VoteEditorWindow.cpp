#include "ballot_edit/VoteEditorWindow.h"

#include "core/CivilDate.h"
#include "ui/EditorAboutPanel.h"
#include "ballot_edit/FileInfoPanel.h"
#include "ui/StudentListPanel.h"
#include "ui/TitleStrip.h"
#include "ballot_edit/VoteEditorTexts.h"
#include "core/VoteFile.h"
#include "ballot_edit/VotePanel.h"

#include <QCloseEvent>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace kelvora {
namespace {

constexpr int StudentColumnWidth = 404;
constexpr int ToolbarHeight = 34;

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

std::string localPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

Dialogs::FileRequest voteFileRequest(const QString& initialPath)
{
    Dialogs::FileRequest request;
    request.filter = text(VoteFile::Filter);
    request.defaultExtension = text(VoteFile::Extension);
    request.initialPath = initialPath;
    return request;
}

} // namespace

VoteEditorWindow::VoteEditorWindow(Dialogs& dialogs, const QString& startFolder, QWidget* parent)
    : QWidget(parent), dialogs_(dialogs)
{
    setWindowTitle(text(voteEditorTexts::Title));
    setFixedSize(Width, Height);

    fileInfo_ = new FileInfoPanel(this);
    votes_ = new VotePanel(dialogs, startFolder, this);
    auto* right = new QVBoxLayout;
    right->setSpacing(6);
    right->addWidget(fileInfo_);
    right->addWidget(votes_, 1);
    auto* body = new QHBoxLayout;
    body->setSpacing(6);
    body->addWidget(createStudentGroup());
    body->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(createToolbar());
    layout->addLayout(body, 1);

    createMenu();
    about_ = new EditorAboutPanel(QStringLiteral("투표용"),
                                  QStringLiteral("Kelvora 2 투표하기 편집 모듈 v ") + text(voteEditorTexts::Version),
                                  this);

    connect(students_, &StudentListPanel::edited, this, [this] { setModified(true); });
    connect(votes_, &VotePanel::edited, this, [this] { setModified(true); });

    centreOnScreen();
    startNewDocument();
}

QWidget* VoteEditorWindow::createToolbar()
{
    auto* bar = new QWidget(this);
    bar->setFixedHeight(ToolbarHeight);
    auto* menuButton = new QPushButton(QStringLiteral("메뉴 ▼"), bar);
    menuButton->setObjectName(QStringLiteral("menuButton"));
    auto* newButton = new QPushButton(QStringLiteral("New"), bar);
    auto* openButton = new QPushButton(QStringLiteral("열기"), bar);
    saveButton_ = new QPushButton(QStringLiteral("저장"), bar);
    saveButton_->setEnabled(false);

    auto* strip = new QFrame(bar);
    strip->setFrameShape(QFrame::StyledPanel);
    strip->setFrameShadow(QFrame::Sunken);
    title_ = new TitleStrip(strip);
    title_->setObjectName(QStringLiteral("titleStrip"));
    auto* stripLayout = new QHBoxLayout(strip);
    stripLayout->setContentsMargins(1, 1, 1, 1);
    stripLayout->addWidget(title_);

    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(menuButton);
    layout->addSpacing(6);
    layout->addWidget(newButton);
    layout->addWidget(openButton);
    layout->addWidget(saveButton_);
    layout->addSpacing(6);
    layout->addWidget(strip, 1);

    connect(menuButton, &QPushButton::clicked, this, &VoteEditorWindow::showMenu);
    connect(newButton, &QPushButton::clicked, this, &VoteEditorWindow::newDocument);
    connect(openButton, &QPushButton::clicked, this, &VoteEditorWindow::openDocument);
    connect(saveButton_, &QPushButton::clicked, this, &VoteEditorWindow::save);
    return bar;
}

QWidget* VoteEditorWindow::createStudentGroup()
{
    auto* group = new QGroupBox(QStringLiteral("학생 목록 편집하기"), this);
    group->setFixedWidth(StudentColumnWidth);
    students_ = new StudentListPanel(dialogs_, StudentListPanel::Settings::voteEditor(), group);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(students_);
    return group;
}

void VoteEditorWindow::createMenu()
{
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("mainMenu"));
    menu_->addAction(QStringLiteral("새로 만들기(&N)"), this, &VoteEditorWindow::newDocument);
    menu_->addAction(QStringLiteral("열기(&O)"), this, &VoteEditorWindow::openDocument);
    saveAction_ = menu_->addAction(QStringLiteral("저장(&S)"), this, &VoteEditorWindow::save);
    saveAsAction_ = menu_->addAction(QStringLiteral("다른 이름으로 저장..."), this, &VoteEditorWindow::saveAs);
    menu_->addSeparator();
    menu_->addAction(text(voteEditorTexts::Title) + QStringLiteral(" 정보..."), this, &VoteEditorWindow::showAbout);
    menu_->addSeparator();
    menu_->addAction(QStringLiteral("종료(&X)"), this, &QWidget::close);
    saveAction_->setEnabled(false);
    saveAsAction_->setEnabled(false);
}

void VoteEditorWindow::centreOnScreen()
{
    if (const QScreen* shown = screen())
        move(shown->availableGeometry().center() - rect().center());
}

VoteDocument VoteEditorWindow::document() const
{
    VoteDocument document;
    document.students = students_->list();
    document.votes = votes_->votes();
    document.music = votes_->music();
    document.lastModified = fileInfo_->date().toStdString();
    document.description = fileInfo_->description().toStdString();
    return document;
}

void VoteEditorWindow::newDocument()
{
    if (queryClose())
        startNewDocument();
}

void VoteEditorWindow::openDocument()
{
    if (!queryClose())
        return;
    const QString path = dialogs_.openFile(this, voteFileRequest(path_));
    if (path.isEmpty())
        return;
    // The reader leaves what a file lacks as it was, so it reads into what is shown.
    VoteDocument document = this->document();
    const SectionReadResult result = VoteFile::load(localPath(path), document, VoteFile::Reader::Editor);
    for (const std::string& message : result.messages)
        showMessage(QString::fromStdString(message), result.opened ? Dialogs::Icon::Warning : Dialogs::Icon::Error);
    // A file that could not be read leaves the shown document and its path as they were,
    // so a later save cannot overwrite that file with a different document.
    if (!result.opened)
        return;
    showDocument(document);
    showPath(path);
    setModified(false);
}

bool VoteEditorWindow::save()
{
    const QString path = path_.isEmpty() ? askSavePath() : path_;
    return !path.isEmpty() && saveTo(path);
}

bool VoteEditorWindow::saveAs()
{
    if (path_.isEmpty())
        return save();
    const QString path = askSavePath();
    return !path.isEmpty() && saveTo(path);
}

void VoteEditorWindow::showMenu()
{
    menu_->popup(mapToGlobal(MenuPosition));
}

void VoteEditorWindow::showAbout()
{
    about_->showCentred();
}

void VoteEditorWindow::closeEvent(QCloseEvent* event)
{
    if (queryClose())
        event->accept();
    else
        event->ignore();
}

void VoteEditorWindow::startNewDocument()
{
    VoteDocument document;
    document.lastModified = CivilDate::today().stored();
    showDocument(document);
    showPath({});
    saveButton_->setEnabled(true);
    saveAction_->setEnabled(true);
    saveAsAction_->setEnabled(true);
    setModified(false);
}

void VoteEditorWindow::showDocument(const VoteDocument& document)
{
    students_->setList(document.students);
    votes_->setVotes(document.votes);
    votes_->setMusic(document.music);
    fileInfo_->setDate(QString::fromStdString(document.lastModified));
    fileInfo_->setDescription(QString::fromStdString(document.description));
}

bool VoteEditorWindow::queryClose()
{
    if (!modified_)
        return true;
    switch (dialogs_.message(this, text(voteEditorTexts::Caption),
                             QStringLiteral("현재 열려 있는 파일을 저장하시겠습니까?"), Dialogs::Icon::Question,
                             Dialogs::Buttons::YesNoCancel)) {
    case Dialogs::Answer::Yes:
        // A save that was cancelled or failed stops the action: going on would lose the edits.
        return save();
    case Dialogs::Answer::No:
        return true;
    default:
        return false;
    }
}

QString VoteEditorWindow::askSavePath()
{
    return dialogs_.saveFile(this, voteFileRequest(path_));
}

bool VoteEditorWindow::saveTo(const QString& path)
{
    const CivilDate today = CivilDate::today();
    fileInfo_->setDate(QString::fromStdString(today.stored()));
    const bool saved = bool(VoteFile::save(localPath(path), document(), today));
    showPath(path);
    if (!saved) {
        showMessage(QStringLiteral("저장하던 도중 오류가 발생하였습니다."), Dialogs::Icon::Error);
        return false;
    }
    setModified(false);
    return true;
}

void VoteEditorWindow::showPath(const QString& path)
{
    path_ = path;
    title_->setText(path.isEmpty() ? text(voteEditorTexts::NewDocument) : path);
}

void VoteEditorWindow::showMessage(const QString& message, Dialogs::Icon icon)
{
    dialogs_.message(this, text(voteEditorTexts::Caption), message, icon);
}

} // namespace kelvora
