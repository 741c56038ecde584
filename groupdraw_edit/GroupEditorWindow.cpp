/*
 * Ties the editor's panels to one document and keeps them in step. document_ is the working copy
 * behind the rules and the check; media, date and description are read from their panels when
 * document() builds the full copy. Edits of settings or rules go to documentChanged(), which
 * refreshes the rules panel and requests a check, while changed names pass through
 * studentsChanged() first. The check answers by signals, shown as text and colour. New and loaded
 * documents both reach the panels through showDocument().
 */
#include "groupdraw_edit/GroupEditorWindow.h"

#include "groupdraw_edit/GroupEditorTexts.h"
#include "groupdraw_edit/GroupRulesCheck.h"
#include "groupdraw_edit/GroupRulesPanel.h"
#include "groupdraw_edit/GroupSettingsPanel.h"
#include "groupdraw_edit/engine/GroupRosterSource.h"

#include "core/DateSource.h"
#include "core/GroupDrawFile.h"
#include "ui/EditorToolbar.h"
#include "ui/FileInfoPanel.h"
#include "ui/FileRequests.h"
#include "ui/GuiTools.h"
#include "ui/PicturePreview.h"
#include "ui/StudentListPanel.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvora {
namespace {

constexpr int StudentColumnWidth = 398;

const QString CheckingText = QStringLiteral("규칙을 확인하는 중입니다…");

// Green for rules that can be kept, red for impossible ones, amber where the check could
// not say, grey while it runs.
QString checkColour(GroupCheckWording::Verdict verdict)
{
    switch (verdict) {
    case GroupCheckWording::Verdict::Keepable:
        return QStringLiteral("#206020");
    case GroupCheckWording::Verdict::Impossible:
        return QStringLiteral("#c00000");
    // These two leave the switch for the amber below. With no default label, a compiler can warn
    // when a new verdict is not handled here.
    case GroupCheckWording::Verdict::Undecided:
    case GroupCheckWording::Verdict::NoClass:
        break;
    }
    return QStringLiteral("#8a5a00");
}

// Kept out of checkColour(), since a running check has no verdict yet.
const QString CheckingColour = QStringLiteral("#606060");

StudentListPanel::Settings studentSettings()
{
    StudentListPanel::Settings settings;
    settings.version = GroupDrawFile::Version;
    settings.caption = gui::fromUtf8(groupEditorTexts::Caption);
    // Rules and remembered groups follow a dragged student, so "No." can follow it too.
    settings.renumberAfterDrag = true;
    return settings;
}

} // namespace

GroupEditorWindow::GroupEditorWindow(Dialogs& dialogs, const DateSource& dates, const QString& startFolder,
                                     QWidget* parent)
    : QWidget(parent)
    , dialogs_(dialogs)
    , dates_(dates)
{
    DocumentController::Settings documentSettings;
    documentSettings.caption = gui::fromUtf8(groupEditorTexts::Caption);
    documentSettings.filter = gui::fromUtf8(GroupDrawFile::Filter);
    documentSettings.extension = gui::fromUtf8(GroupDrawFile::Extension);
    documentSettings.newDocumentName = gui::fromUtf8(groupEditorTexts::NewDocument);
    controller_ = new DocumentController(dialogs, this, *this, documentSettings, this);
    setWindowTitle(gui::fromUtf8(groupEditorTexts::Title));
    setFixedSize(Width, Height);

    // Created first because the settings panel takes it in its constructor. It belongs to no
    // layout and is placed by hand further down.
    preview_ = new PicturePreview(this);
    preview_->setObjectName(QStringLiteral("picturePreviewPanel"));
    settings_ = new GroupSettingsPanel(dialogs, startFolder, preview_, this);
    settings_->setObjectName(QStringLiteral("groupSettings"));
    fileInfo_ = new FileInfoPanel(this);
    check_ = new GroupRulesCheck(this);

    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    right->addWidget(settings_);
    right->addWidget(createRulesGroup(), 1);
    right->addWidget(fileInfo_);
    auto* body = new QHBoxLayout;
    body->setSpacing(6);
    // This call and createRulesGroup() also set students_, rulesSummary_ and summary_, so both
    // must come before connectEdits() and the first document.
    body->addWidget(createStudentGroup());
    body->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setSpacing(4);
    toolbar_ = new EditorToolbar(
        *controller_,
        {gui::fromUtf8(groupEditorTexts::Title), gui::fromUtf8(groupEditorTexts::AboutKind),
         gui::fromUtf8(groupEditorTexts::AboutVersionLine) + gui::fromUtf8(groupEditorTexts::Version)},
        this);
    layout->addWidget(toolbar_);
    layout->addLayout(body, 1);
    // The preview stands over the lower part of the student list.
    preview_->setGeometry(10, Height - 200, PicturePreview::PictureWidth + 24, PicturePreview::PictureHeight + 36);
    preview_->hide();
    // The panel works on document_ itself: its edits are not copied back anywhere, and refresh()
    // is given no document. New contents must therefore be assigned to document_, which has to
    // remain the same object.
    rules_ = new GroupRulesPanel(dialogs, document_, this);

    connectEdits();
    gui::centreOnScreen(*this);
    // The first document comes last. Showing it writes to the student list, settings, file
    // information, rules panel and check, all of which must exist by now.
    controller_->startNew();
}

// Builds the left column and sets students_ on the way. The button below the list replaces the
// students within the open document and does not open another one.
QWidget* GroupEditorWindow::createStudentGroup()
{
    auto* group = new QGroupBox(QStringLiteral("학생 목록 편집하기"), this);
    group->setFixedWidth(StudentColumnWidth);
    students_ = new StudentListPanel(dialogs_, studentSettings(), group);
    auto* fromFile = new QPushButton(QStringLiteral("학생 목록 불러오기"), group);
    fromFile->setObjectName(QStringLiteral("loadStudentsFromFile"));
    fromFile->setToolTip(QStringLiteral("다른 활동 파일(자리바꾸기, 당번정하기, 투표하기, 모둠 정하기)이나 학생 목록 "
                                        "파일에서\n학생 목록만 가져옵니다. 지금 목록은 바뀝니다."));
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->addWidget(students_, 1);
    layout->addWidget(fromFile, 0, Qt::AlignRight);
    connect(fromFile, &QPushButton::clicked, this, &GroupEditorWindow::loadStudentsFromFile);
    return group;
}

// Sets two labels that start empty: rulesSummary_ is filled by showRulesSummary() with the rules
// chosen, and summary_ by showChecking() and showCheck() with the state of the check.
QWidget* GroupEditorWindow::createRulesGroup()
{
    auto* group = new QGroupBox(QStringLiteral("모둠 규칙"), this);
    rulesSummary_ = gui::plainLabel({}, group);
    rulesSummary_->setObjectName(QStringLiteral("rulesSummary"));
    rulesSummary_->setWordWrap(true);
    summary_ = gui::plainLabel({}, group);
    summary_->setObjectName(QStringLiteral("checkSummary"));
    summary_->setWordWrap(true);
    summary_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    summary_->setToolTip(QStringLiteral("규칙을 바꿀 때마다 모둠을 나눌 수 있는지 바로 확인합니다."));
    auto* open = new QPushButton(QStringLiteral("모둠 규칙 편집하기..."), group);
    open->setObjectName(QStringLiteral("rulesButton"));
    open->setToolTip(QStringLiteral("떨어뜨리거나 함께할 학생, 수준(상/중/하), 모둠장 후보, 남녀 고르게, "
                                    "지난 모둠 기억을 정합니다."));
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->addWidget(rulesSummary_);
    layout->addWidget(summary_, 1);
    layout->addWidget(open, 0, Qt::AlignRight);
    connect(open, &QPushButton::clicked, this, &GroupEditorWindow::showRules);
    return group;
}

void GroupEditorWindow::connectEdits()
{
    const auto modified = [this] { controller_->setModified(); };
    // A dragged row or a loaded list changes what a save writes, like any other edit.
    connect(students_, &StudentListPanel::edited, this, modified);
    connect(students_, &StudentListPanel::namesChanged, this, modified);
    // Qt calls slots in the order they were connected, so the document is marked as modified
    // before the new list is taken over.
    connect(students_, &StudentListPanel::namesChanged, this, &GroupEditorWindow::studentsChanged);
    // Rules and history hold list positions: they follow their students.
    students_->setDeleteFixUp([this](int deleted) { document_.studentDeleted(deleted); });
    // A move also shifts the students in between: taking 2 to place 4 turns the old 3 and 4 into 2
    // and 3. Both ends are passed on so that the positions stored in document_ can be shifted
    // alike.
    connect(students_, &StudentListPanel::studentMoved, this,
            [this](int from, int to) { document_.studentMoved(from, to); });
    connect(settings_, &GroupSettingsPanel::edited, this, modified);
    connect(settings_, &GroupSettingsPanel::edited, this, &GroupEditorWindow::documentChanged);
    connect(rules_, &GroupRulesPanel::edited, this, modified);
    connect(rules_, &GroupRulesPanel::edited, this, &GroupEditorWindow::documentChanged);
    // Date and description play no part in the check, so editing them marks the document and
    // leaves documentChanged() out.
    connect(fileInfo_, &FileInfoPanel::edited, this, modified);
    connect(check_, &GroupRulesCheck::checking, this, &GroupEditorWindow::showChecking);
    connect(check_, &GroupRulesCheck::checked, this, &GroupEditorWindow::showCheck);
    // Stops a preview of the former document's media from going on after the document was
    // replaced.
    connect(controller_, &DocumentController::documentReplaced, settings_, &GroupSettingsPanel::stopPreviews);
}

// Gathers the whole document without changing document_ or the panels. Rules and history come from
// document_; everything a panel holds is laid over the copy, because document_ does not follow
// each edit of media, date or description.
GroupDrawDocument GroupEditorWindow::document() const
{
    GroupDrawDocument document = document_;
    document.students = students_->list();
    document.settings = settings_->settings();
    document.music = settings_->music();
    document.picture = settings_->picture();
    document.lastModified = fileInfo_->date().toStdString();
    document.description = fileInfo_->description().toStdString();
    // Rounds beyond the remembered M are not kept, as the reader would drop them.
    document.history.keep(document.rules.memoryLength);
    return document;
}

void GroupEditorWindow::showAbout()
{
    toolbar_->menu()->showAbout();
}

void GroupEditorWindow::showRules()
{
    rules_->showCentred();
}

// Replaces the student list with that of another file, keeping the open document. Messages are
// shown whether or not students were found, and `found` alone decides if the list changes. A
// cancelled dialog gives an empty path and changes nothing.
void GroupEditorWindow::loadStudentsFromFile()
{
    const QString path = dialogs_.openFile(this, fileRequests::toOpen(GroupRosterSource::Filter, "kvl"));
    if (path.isEmpty())
        return;
    // The suffix goes along without its dot and covers just the last part of the name: "a.b.kvl"
    // gives "kvl".
    const auto loaded = GroupRosterSource::load(gui::localPath(path), QFileInfo(path).suffix().toStdString());
    for (const std::string& message : loaded.messages)
        dialogs_.message(this, gui::fromUtf8(groupEditorTexts::Caption), QString::fromStdString(message),
                         Dialogs::Icon::Warning);
    if (!loaded.found)
        return;
    students_->setList(loaded.students);
    // Called directly, as in showDocument(), so that taking over the list does not depend on
    // setList() sending a signal.
    studentsChanged();
    controller_->setModified();
}

// Previews stop only once the close is agreed to; if it is refused, the window and a running
// preview carry on.
void GroupEditorWindow::closeEvent(QCloseEvent* event)
{
    if (controller_->queryClose()) {
        settings_->stopPreviews();
        event->accept();
    } else {
        event->ignore();
    }
}

void GroupEditorWindow::startNew()
{
    // Students, rules and history take their defaults here, so assigning this to document_ leaves
    // nothing of the former class behind.
    GroupDrawDocument document;
    document.lastModified = dates_.today().stored();
    // A new document keeps the media lists and boxes as they stand; only the paths go.
    document.music = settings_->music();
    document.music.path = MediaChoice::NoPath;
    document.picture = settings_->picture();
    document.picture.path = MediaChoice::NoPath;
    document_ = std::move(document);
    showDocument();
}

SectionReadResult GroupEditorWindow::load(const std::string& path)
{
    // The reader leaves what a file lacks as it was, so it reads into what is shown.
    GroupDrawDocument document = this->document();
    SectionReadResult result = GroupDrawFile::load(path, document, GroupDrawFile::Reader::Editor);
    // The file was read into a copy, so one that could not be opened leaves document_ and the
    // panels as they were.
    if (result.opened) {
        document_ = std::move(document);
        showDocument();
    }
    return result;
}

SaveResult GroupEditorWindow::save(const std::string& path)
{
    // Read once, so that the stored date, the date given to the writer and the one shown
    // afterwards agree even if midnight passes during the save.
    const CivilDate today = dates_.today();
    GroupDrawDocument document = this->document();
    document.lastModified = today.stored();
    SaveResult result = GroupDrawFile::save(path, document, today);
    // The new date is shown only after a successful save; after a failure the panel keeps the old
    // one. Later calls of document() read the date from there.
    if (result)
        fileInfo_->setDate(QString::fromStdString(today.stored()));
    return result;
}

void GroupEditorWindow::showDocument()
{
    students_->setList(document_.students);
    // The list is read back, so document_ holds it in the form the panel keeps.
    document_.students = students_->list();
    // Has to come before studentsChanged(), which ends in documentChanged() and copies the
    // settings back from the panel. The other way round, the former settings would overwrite those
    // just loaded.
    settings_->showValues(document_.settings, document_.music, document_.picture);
    fileInfo_->showValues(QString::fromStdString(document_.lastModified),
                          QString::fromStdString(document_.description));
    studentsChanged();
}

void GroupEditorWindow::studentsChanged()
{
    document_.students = students_->list();
    // Needs the new list in document_ already, since it is given no other source for the students.
    document_.studentsReplaced();
    // Comes before documentChanged(), which reads the settings from this panel, so that anything
    // the panel adapts to the new count reaches document_ too.
    settings_->setStudentCount(document_.students.studentCount());
    documentChanged();
}

// Brings document_ up to date and then everything derived from it. The settings are copied first
// because the rules panel, the summary and the check all work from document_.
void GroupEditorWindow::documentChanged()
{
    document_.settings = settings_->settings();
    rules_->refresh();
    showRulesSummary();
    // The answer arrives through the checking and checked signals, not as a return value.
    check_->request(document_);
}

void GroupEditorWindow::showRulesSummary()
{
    const GroupRules& rules = document_.rules;
    const int students = document_.students.studentCount();
    int levels = 0;
    int leaders = 0;
    // Students count from 1 in the rules, and stopping at the present number leaves out entries
    // beyond the end of the list.
    for (int student = 1; student <= students; ++student) {
        levels += rules.level(student) != GroupRules::Level::None ? 1 : 0;
        leaders += rules.isLeader(student) ? 1 : 0;
    }
    QStringList parts;
    // The rounds shown as remembered are the smaller of those stored and those allowed: with a
    // memory of 3 and two rounds stored the text gives 3 and 2, with five stored it gives 3 and 3.
    // The cast to an unsigned type is reached only when memoryLength is above 0, so a negative
    // value cannot turn into a huge one.
    parts << QStringLiteral("떨어뜨리기 %1쌍").arg(rules.apart.size())
          << QStringLiteral("함께하기 %1쌍").arg(rules.together.size())
          << QStringLiteral("수준을 정한 학생 %1명").arg(levels) << QStringLiteral("모둠장 후보 %1명").arg(leaders)
          << (rules.genderBalance ? QStringLiteral("남녀 고르게") : QStringLiteral("남녀 따지지 않음"))
          << (rules.memoryLength > 0 ? QStringLiteral("지난 %1번의 모둠과 겹치지 않게 (기억 %2번)")
                                           .arg(rules.memoryLength)
                                           .arg(std::min<std::size_t>(document_.history.rounds.size(),
                                                                      static_cast<std::size_t>(rules.memoryLength)))
                                     : QStringLiteral("지난 모둠은 따지지 않음"));
    rulesSummary_->setText(parts.join(QStringLiteral(" · ")));
}

// Replaces the last verdict in the rules panel and in the main window alike, so that it is not
// taken for the answer to the changed rules.
void GroupEditorWindow::showChecking()
{
    rules_->showCheck(CheckingText, CheckingColour);
    summary_->setText(CheckingText);
    summary_->setStyleSheet(QStringLiteral("color: %1;").arg(CheckingColour));
}

void GroupEditorWindow::showCheck(const GroupCheckWording& wording)
{
    const QString text = QString::fromStdString(wording.text);
    // The colour follows from the verdict alone, so a change to the wording does not affect it.
    const QString colour = checkColour(wording.verdict);
    rules_->showCheck(text, colour);
    summary_->setText(text);
    summary_->setStyleSheet(QStringLiteral("color: %1;").arg(colour));
}

} // namespace kelvora
