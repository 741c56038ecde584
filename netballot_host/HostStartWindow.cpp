/*
 * Lets the teacher load a vote file, choose how the networked vote runs, and turn both into a
 * running presentation. Opening a file fills document_, and showDocument() copies it into the
 * widgets and enables the start button, which is disabled until then. startVote() checks the
 * ports, gathers the widgets' values and document_ into one HostSetup and hands it to a
 * HostPresentation, which takes this window's place on screen once it is listening. The ports, the
 * student count and the sound settings live only in their widgets until that moment. Ending the
 * program is left to whoever listens to quitRequested().
 */
#include "netballot_host/HostStartWindow.h"

#include "netballot_host/HelpPanel.h"
#include "netballot_host/HostPresentation.h"
#include "netballot_host/HostTexts.h"
#include "netballot_host/LocalAddress.h"
#include "netballot_host/engine/StartCheck.h"
#include "netballot_host/engine/StudentRoll.h"
#include "netballot_host/engine/WebPortCheck.h"
#include "ui/GuiTools.h"
#include "ui/MediaChoiceGroup.h"
#include "ui/ModuleStarter.h"
#include "ui/PresentationDisplay.h"
#include "ui/SettingsLocation.h"
#include "ui/StageScreenPicker.h"

#include "core/VoteFile.h"
#include "ui/FileRequests.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kelvora {
namespace {

// The parent owns the label, so callers can drop it straight into a layout without keeping the
// pointer.
QLabel* hint(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: #505050;"));
    return label;
}

} // namespace

// The create functions fill the widget pointers that the slots use without a null test, so all
// four have to run before the window can be used. The services are copied into services_ first,
// because the groups already need the dialogs and the start folder.
HostStartWindow::HostStartWindow(const HostServices& services, QWidget* parent) : QWidget(parent), services_(services)
{
    setWindowTitle(gui::fromUtf8(hostTexts::Title));
    setFixedSize(Width, Height);

    auto* version = new QLabel(QStringLiteral("Kelvora 2 인터넷 연동 투표 모듈 v ") + gui::fromUtf8(hostTexts::Version),
                               this);
    QFont versionFont = version->font();
    versionFont.setPointSize(15);
    versionFont.setBold(true);
    version->setFont(versionFont);
    auto* helpButton = new QPushButton(QStringLiteral("인터넷 연동 투표?"), this);
    helpButton->setObjectName(QStringLiteral("helpButton"));
    auto* quit = new QPushButton(QStringLiteral("종료"), this);
    quit->setObjectName(QStringLiteral("quitButton"));
    auto* top = new QHBoxLayout;
    top->addWidget(version, 1);
    top->addWidget(helpButton);
    top->addWidget(quit);

    auto* left = new QVBoxLayout;
    left->addWidget(createFileGroup());
    left->addWidget(createSummaryGroup(), 1);
    auto* right = new QVBoxLayout;
    right->addWidget(createBasicGroup());
    right->addWidget(createAdvancedGroup());
    auto* groups = new QHBoxLayout;
    groups->addLayout(left, 1);
    groups->addLayout(right, 1);

    start_ = new QPushButton(QStringLiteral("시작하기"), this);
    start_->setObjectName(QStringLiteral("startButton"));
    start_->setMinimumHeight(40);
    // Stays disabled until showDocument() has a file to show, so a vote cannot start from an empty
    // document.
    start_->setEnabled(false);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(hint(QStringLiteral("이 프로그램은 Kelvora2 프로그램 패키지의 일부입니다."), this), 1);
    bottom->addWidget(start_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->addLayout(top);
    layout->addLayout(groups, 1);
    layout->addLayout(bottom);

    help_ = new HelpPanel(services_.pages, services_.helpPage, services_.programFolder, this);
    // The help panel is in no layout: it floats over the groups with a 20 pixel border, here 758
    // by 494 at (20, 20) in the 798 by 534 window. The size has to be fixed before this line,
    // since rect() is read only once.
    help_->setGeometry(rect().adjusted(20, 20, -20, -20));
    help_->hide();

    connect(helpButton, &QPushButton::clicked, this, [this] {
        help_->show();
        // Brings the panel above its sibling widgets, which it overlaps.
        help_->raise();
    });
    connect(quit, &QPushButton::clicked, this, &HostStartWindow::quitRequested);
    connect(start_, &QPushButton::clicked, this, &HostStartWindow::startVote);

    gui::centreOnScreen(*this);
}

HostStartWindow::~HostStartWindow()
{
    // The presentation is created without a parent, so no QObject deletes it for us. Deleting it
    // here, before the base class goes, means its display never outlives the teacher window it was
    // given. Null, when no vote was started, is fine for delete.
    delete presentation_;
}

QWidget* HostStartWindow::createFileGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Kelvora 투표하기 파일 열기"), this);
    // Holds a placeholder until a file is opened. The box is read-only because it merely reports
    // the path; the vote itself comes from document_, so typing here would change nothing.
    path_ = new QLineEdit(gui::fromUtf8(MediaChoice::NoPath), group);
    path_->setObjectName(QStringLiteral("filePathBox"));
    path_->setReadOnly(true);
    auto* browse = new QPushButton(QStringLiteral("찾아보기"), group);
    browse->setObjectName(QStringLiteral("openFileButton"));
    auto* editor = new QPushButton(QStringLiteral("투표 편집기 실행"), group);
    editor->setObjectName(QStringLiteral("editorButton"));
    auto* layout = new QGridLayout(group);
    layout->addWidget(path_, 0, 0);
    layout->addWidget(browse, 0, 1);
    layout->addWidget(hint(QStringLiteral("투표하기 파일을 아직 만들지 않으셨거나 편집하고 싶으시다면?"), group), 1, 0);
    layout->addWidget(editor, 1, 1);
    connect(browse, &QPushButton::clicked, this, &HostStartWindow::openFile);
    connect(editor, &QPushButton::clicked, this, &HostStartWindow::startEditor);
    return group;
}

QWidget* HostStartWindow::createSummaryGroup()
{
    auto* group = new QGroupBox(QStringLiteral("파일 요약 정보"), this);
    // The date and the count are placeholders that showDocument() overwrites once a file is read.
    date_ = new QLabel(QStringLiteral("2008-01-01"), group);
    date_->setObjectName(QStringLiteral("dateLabel"));
    // The date is text from the file; without this, QLabel would guess the format and could render
    // it as markup.
    date_->setTextFormat(Qt::PlainText);
    description_ = new QLineEdit(group);
    description_->setObjectName(QStringLiteral("descriptionBox"));
    description_->setReadOnly(true);
    itemCount_ = new QLabel(QStringLiteral("전체 0개"), group);
    itemCount_->setObjectName(QStringLiteral("itemCountLabel"));
    auto* layout = new QFormLayout(group);
    layout->addRow(QStringLiteral("최종 수정 날짜"), date_);
    layout->addRow(QStringLiteral("설명"), description_);
    layout->addRow(QStringLiteral("투표 개수"), itemCount_);
    return group;
}

QWidget* HostStartWindow::createBasicGroup()
{
    auto* group = new QGroupBox(QStringLiteral("인터넷 연동 투표 기본설정"), this);
    students_ = new QSpinBox(group);
    students_->setObjectName(QStringLiteral("studentsBox"));
    // The spin box keeps the number within 1 to 100, so startVote() takes it without a check of
    // its own.
    students_->setRange(1, 100);
    students_->setValue(30);
    auto* method = new QComboBox(group);
    method->addItem(QStringLiteral("한 PC당 한명 투표"));
    music_ = new MediaChoiceGroup(MediaChoice::Kind::Music, services_.dialogs, group);
    music_->setObjectName(QStringLiteral("musicGroup"));
    music_->setMessageCaption(gui::fromUtf8(hostTexts::Caption));
    soundsOff_ = new QCheckBox(QStringLiteral("배경음/효과음 사용안함"), group);
    soundsOff_->setObjectName(QStringLiteral("soundsOffBox"));
    // Only a file with a class list can hold a vote to one vote per student number.
    roll_ = new QCheckBox(QStringLiteral("학생 번호로 한 번만 투표"), group);
    roll_->setObjectName(QStringLiteral("rollBox"));
    roll_->setEnabled(false);
    auto* layout = new QFormLayout(group);
    layout->addRow(QStringLiteral("학생수"), students_);
    layout->addRow(QStringLiteral("투표 방법"), method);
    layout->addRow(roll_);
    layout->addRow(QStringLiteral("배경 음악"), music_);
    layout->addRow(soundsOff_);
    return group;
}

QWidget* HostStartWindow::createAdvancedGroup()
{
    auto* group = new QGroupBox(QStringLiteral("인터넷 연동 투표 고급설정"), this);
    port_ = new QLineEdit(gui::fromUtf8(hostTexts::DefaultPort), group);
    port_->setObjectName(QStringLiteral("portBox"));
    // Five characters are enough for the highest port, 65535. Whether the text is a usable port is
    // checked only in startVote().
    port_->setMaxLength(5);
    // The address is looked up once, when the window is built, and is only a suggestion. The
    // teacher may overwrite it, and it goes into the setup as text to show to the students.
    address_ = new QLineEdit(LocalAddress::find(), group);
    address_->setObjectName(QStringLiteral("addressBox"));
    address_->setMaxLength(64);
    webJoin_ = new QCheckBox(QStringLiteral("웹 브라우저로도 참여"), group);
    webJoin_->setObjectName(QStringLiteral("webJoinBox"));
    webJoin_->setChecked(true);
    webPort_ = new QLineEdit(QString::fromLatin1(WebPortCheck::DefaultPort), group);
    webPort_->setObjectName(QStringLiteral("webPortBox"));
    webPort_->setMaxLength(5);
    // Connected after the box was ticked, so the first tick sends nothing; that fits, since a new
    // line edit is enabled anyway. Unticking greys the port out but keeps its text for the next
    // tick.
    connect(webJoin_, &QCheckBox::toggled, webPort_, &QWidget::setEnabled);
    auto* web = new QHBoxLayout;
    web->addWidget(webJoin_);
    web->addWidget(new QLabel(QStringLiteral("웹 포트"), group));
    web->addWidget(webPort_);
    auto* layout = new QFormLayout(group);
    layout->addRow(QStringLiteral("포트 번호"), port_);
    layout->addRow(
        hint(QStringLiteral("포트 번호가 다른 프로그램과 충돌할 경우 \r\n다른 포트 번호로 바꾸어보세요."), group));
    layout->addRow(QStringLiteral("내 IP 주소"), address_);
    layout->addRow(
        hint(QStringLiteral("화면에 띄울 IP 주소를 입력하세요.\r\nKelvora이 자동으로 확인한 주소가 다를 경우\r\n"
                            "정확한 IP 주소로 바꾸어 주세요."),
             group));
    layout->addRow(web);
    stageScreen_ = new StageScreenPicker(group);
    stageScreen_->setCompact();
    // The file is named before load() so that the choice kept there can be restored. startVote()
    // saves to it and passes the same file on to the presentation's display.
    stageScreen_->setSettingsFile(SettingsLocation::stageScreenFile(services_.startFolder));
    stageScreen_->load();
    layout->addRow(QStringLiteral("발표 화면"), stageScreen_);
    return group;
}

void HostStartWindow::openFile()
{
    // An empty path means that no file was chosen, and everything stays as it is.
    const QString path = services_.dialogs.openFile(this, fileRequests::toOpen(VoteFile::Filter, VoteFile::Extension));
    if (!path.isEmpty())
        openPath(path);
}

void HostStartWindow::openPath(const QString& path)
{
    // The reader leaves what a file lacks as it was.
    VoteDocument read = document_;
    // The music on screen may have been changed since the last file was read. Taking it over here
    // keeps that choice when the new file names no music; otherwise showDocument() would put the
    // older one back.
    read.music = music_->choice();
    // Loads into the copy, so a failed or partial read cannot touch document_. The loader takes a
    // std::string, hence the conversion to Qt's 8-bit encoding for file names.
    const SectionReadResult result = VoteFile::load(QFile::encodeName(path).toStdString(), read,
                                                    VoteFile::Reader::Host);
    // Messages can come with a file that did open; they are then warnings and the loading goes on.
    // Each message gets a box of its own.
    for (const std::string& message : result.messages)
        showMessage(QString::fromStdString(message), result.opened ? Dialogs::Icon::Warning : Dialogs::Icon::Error);
    // A file that could not be opened leaves the path, the data and "시작하기" as they were.
    if (!result.opened)
        return;
    document_ = read;
    showDocument(path);
}

void HostStartWindow::showDocument(const QString& path)
{
    path_->setText(path);
    date_->setText(QString::fromStdString(document_.lastModified));
    description_->setText(QString::fromStdString(document_.description));
    itemCount_->setText(QStringLiteral("전체 %1개").arg(document_.votes.count));
    music_->setChoice(document_.music);
    // Parsing the class list is the test: a list that yields no numbers counts as none. The box is
    // set anew for each file, so a list switches the option on even if the teacher had unticked it
    // for the file before.
    const bool hasRoll = !StudentRoll(document_.students).empty();
    roll_->setEnabled(hasRoll);
    roll_->setChecked(hasRoll);
    start_->setEnabled(true);
}

void HostStartWindow::startEditor()
{
    const QString program = QDir(services_.programFolder).filePath(QStringLiteral("ballot_edit"));
    // If the editor does not start, the window stays open with its settings. If it does, this
    // program asks to end, leaving the screen to the editor.
    if (!services_.modules.start(program, services_.startFolder)) {
        showMessage(ModuleStarter::failureText(program), Dialogs::Icon::Error);
        return;
    }
    emit quitRequested();
}

// The checks run from cheap to costly: the votes and port texts first, then the server itself.
// Each failure shows one message and returns with the window and its fields untouched, so the
// teacher can correct them and press the button again.
void HostStartWindow::startVote()
{
    const std::string portText = port_->text().toStdString();
    if (const auto problem = StartCheck::problem(document_.votes, portText)) {
        showMessage(QString::fromStdString(*problem), Dialogs::Icon::Warning);
        return;
    }
    // Dereferenced without a test, which relies on problem() having found nothing wrong with this
    // same text just above.
    const int votePort = *StartCheck::port(portText);
    const std::string webPortText = webPort_->text().toStdString();
    if (webJoin_->isChecked()) {
        // The vote port goes in too, so that the web port is judged against it. With the box
        // unticked the text is not checked, and an unusable web port does not hold up the vote.
        if (const auto problem = WebPortCheck::problem(webPortText, votePort)) {
            showMessage(QString::fromStdString(*problem), Dialogs::Icon::Warning);
            return;
        }
    }
    HostSetup setup;
    setup.votes = document_.votes;
    setup.expectedStudents = students_->value();
    setup.port = static_cast<quint16>(votePort);
    // Otherwise webPort keeps its 0, which tells the presentation that no browsers join.
    if (webJoin_->isChecked())
        setup.webPort = static_cast<quint16>(*WebPortCheck::port(webPortText, votePort));
    setup.shownAddress = address_->text();
    setup.shownPort = port_->text();
    setup.music = music_->choice();
    setup.soundsOff = soundsOff_->isChecked();
    setup.startFolder = services_.startFolder;
    setup.quietMsBeforeEarlyEnd = services_.quietMsBeforeEarlyEnd;
    setup.webLimits = services_.webLimits;
    // Left empty when unticked, and an empty roll means that student numbers are not enforced,
    // even if the file has a class list.
    if (roll_->isChecked())
        setup.roll = StudentRoll(document_.students);

    auto* presentation = new HostPresentation(services_.dialogs, services_.dates, services_.sounds,
                                              services_.revealTiming);
    // Saved before the display is given the file, so the file already holds the screen picked in
    // this window. The choice is therefore kept even when the start below fails.
    stageScreen_->save();
    presentation->display()->setTeacherWindow(this);
    presentation->display()->setScreenSettingFile(stageScreen_->settingsFile());
    QString failure;
    if (!presentation->start(setup, failure)) {
        // Nothing has been shown or connected yet, so the object can simply be deleted.
        // presentation_ is set only after a successful start and stays null here, as
        // presentation() promises.
        delete presentation;
        showMessage(failure, Dialogs::Icon::Error);
        return;
    }
    presentation_ = presentation;
    // With this window hidden, closing the presentation is what ends the program, so its signal is
    // passed on as a request to quit.
    connect(presentation_, &HostPresentation::closed, this, &HostStartWindow::quitRequested);
    hide();
    presentation_->show();
    // A random pick of the music shows in the list, as the runners do.
    music_->setChoice(setup.music);
}

void HostStartWindow::showMessage(const QString& message, Dialogs::Icon icon)
{
    services_.dialogs.message(this, gui::fromUtf8(hostTexts::Caption), message, icon);
}

} // namespace kelvora
