/*
 * Builds the vote editor window and carries a whole VoteDocument between its panels and the file.
 * The panels hold the current state: document() collects it from them and showDocument() spreads
 * it back, and starting, loading and saving all go through these two. The window hands itself to a
 * DocumentController, which is told of edits through the panels' signals and is asked before the
 * window closes.
 */
#include "ballot_edit/VoteEditorWindow.h"

#include "ballot_edit/VoteEditorTexts.h"
#include "ballot_edit/VotePanel.h"
#include "core/DateSource.h"
#include "core/VoteFile.h"
#include "ui/EditorToolbar.h"
#include "ui/FileInfoPanel.h"
#include "ui/GuiTools.h"
#include "ui/StudentListPanel.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kelvora {
namespace {

constexpr int StudentColumnWidth = 404;

} // namespace

VoteEditorWindow::VoteEditorWindow(Dialogs& dialogs, const DateSource& dates, const QString& startFolder,
                                   QWidget* parent)
    : QWidget(parent)
    , dialogs_(dialogs)
    , dates_(dates)
{
    // Created before the rest because the toolbar takes a reference to it and the connections
    // below use it as their context.
    controller_ = new DocumentController(dialogs, this, *this,
                                         {gui::fromUtf8(voteEditorTexts::Caption), gui::fromUtf8(VoteFile::Filter),
                                          gui::fromUtf8(VoteFile::Extension),
                                          gui::fromUtf8(voteEditorTexts::NewDocument)},
                                         this);
    setWindowTitle(gui::fromUtf8(voteEditorTexts::Title));
    setFixedSize(Width, Height);

    fileInfo_ = new FileInfoPanel(this);
    votes_ = new VotePanel(dialogs, startFolder, this);
    auto* right = new QVBoxLayout;
    right->setSpacing(6);
    right->addWidget(fileInfo_);
    right->addWidget(votes_, 1);
    auto* body = new QHBoxLayout;
    body->setSpacing(6);
    // This call also sets students_, so it has to come before the connections to that panel.
    body->addWidget(createStudentGroup());
    body->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(
        new EditorToolbar(*controller_,
                          {gui::fromUtf8(voteEditorTexts::Title), QStringLiteral("투표용"),
                           QStringLiteral("Kelvora 2 투표하기 편집 모듈 v ") + gui::fromUtf8(voteEditorTexts::Version)},
                          this));
    layout->addLayout(body, 1);

    // With controller_ as the context object, Qt drops the connection when the controller is
    // destroyed, so the lambda cannot run after that.
    connect(students_, &StudentListPanel::edited, controller_, [this] { controller_->setModified(); });
    // A loaded student list is what the next save writes, as in the seat and duty editors.
    connect(students_, &StudentListPanel::namesChanged, controller_, [this] { controller_->setModified(); });
    connect(votes_, &VotePanel::edited, controller_, [this] { controller_->setModified(); });
    connect(fileInfo_, &FileInfoPanel::edited, controller_, [this] { controller_->setModified(); });

    gui::centreOnScreen(*this);
    // Comes last, since showing a new document writes into the panels, which must exist by then.
    controller_->startNew();
}

// Sets students_ as a side effect. The panel is a child of the group, which deletes it.
QWidget* VoteEditorWindow::createStudentGroup()
{
    auto* group = new QGroupBox(QStringLiteral("학생 목록 편집하기"), this);
    group->setFixedWidth(StudentColumnWidth);
    students_ = new StudentListPanel(dialogs_, StudentListPanel::Settings::voteEditor(), group);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(students_);
    return group;
}

// Reads the panels afresh on every call, so unsaved edits are included.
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

// Ignoring the event keeps the window open when the controller does not agree to close.
void VoteEditorWindow::closeEvent(QCloseEvent* event)
{
    if (controller_->queryClose())
        event->accept();
    else
        event->ignore();
}

// Only the date is filled in; the other fields keep their defaults and replace whatever the panels
// showed.
void VoteEditorWindow::startNew()
{
    VoteDocument document;
    document.lastModified = dates_.today().stored();
    showDocument(document);
}

SectionReadResult VoteEditorWindow::load(const std::string& path)
{
    // The reader leaves what a file lacks as it was, so it reads into what is shown.
    VoteDocument document = this->document();
    SectionReadResult result = VoteFile::load(path, document, VoteFile::Reader::Editor);
    // If the file could not be opened, the panels stay untouched and the caller learns of it from
    // the result.
    if (result.opened)
        showDocument(document);
    return result;
}

SaveResult VoteEditorWindow::save(const std::string& path)
{
    // The date is read once, so the panel and the writer agree even if midnight passes in between.
    // It must reach the panel before document() runs, because that takes lastModified from there.
    const CivilDate today = dates_.today();
    fileInfo_->setDate(QString::fromStdString(today.stored()));
    return VoteFile::save(path, document(), today);
}

// The counterpart of document(): a field added to one belongs in the other too, or an edit would
// be missing from the save or a loaded value from the window.
void VoteEditorWindow::showDocument(const VoteDocument& document)
{
    students_->setList(document.students);
    votes_->setVotes(document.votes);
    votes_->setMusic(document.music);
    fileInfo_->setDate(QString::fromStdString(document.lastModified));
    fileInfo_->setDescription(QString::fromStdString(document.description));
}

} // namespace kelvora
