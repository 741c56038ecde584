/*
 * Builds the duty draw editor's window and carries one document between its panels and the file.
 * The panels hold the state: document() collects a DutyDrawDocument from them and showDocument()
 * spreads one back, and startNew, load and save are built on these two. The window passes itself
 * to the DocumentController as the document to edit, and edits in the panels are reported back to
 * the controller as modifications. Duties refer to students by list position, so changes in the
 * student list are passed on to the duty panel as well.
 */
#include "dutydraw_edit/DutyEditorWindow.h"

#include "dutydraw_edit/DutyEditorTexts.h"
#include "dutydraw_edit/DutyOptionsPanel.h"
#include "dutydraw_edit/DutyPanel.h"
#include "dutydraw_edit/DutyPrintPanel.h"
#include "dutydraw_edit/DutyReportPrinter.h"
#include "ui/FileInfoPanel.h"

#include "core/DateSource.h"
#include "core/DutyDrawFile.h"
#include "ui/EditorToolbar.h"
#include "ui/GuiTools.h"
#include "ui/PicturePreview.h"
#include "ui/PrintFailure.h"
#include "ui/StudentListPanel.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvora {
namespace {

// Of the window's 834 pixels, 12 go to the side margins and 6 to the gap between the columns, so a
// left column of 398 leaves 418 for the duty group.
constexpr int StudentColumnWidth = 398;

} // namespace

DutyEditorWindow::DutyEditorWindow(Dialogs& dialogs, const DateSource& dates, const QString& startFolder,
                                   QWidget* parent)
    : QWidget(parent)
    , dialogs_(dialogs)
    , dates_(dates)
{
    // The controller comes first because the toolbar and the edit connections need it. Its calls
    // can reach startNew, load and save, which use the panels, so no document may be started
    // through it until they all exist.
    controller_ = new DocumentController(dialogs, this, *this,
                                         {gui::fromUtf8(dutyEditorTexts::Caption), gui::fromUtf8(DutyDrawFile::Filter),
                                          gui::fromUtf8(DutyDrawFile::Extension),
                                          gui::fromUtf8(dutyEditorTexts::NewDocument)},
                                         this);
    setWindowTitle(gui::fromUtf8(dutyEditorTexts::Title));
    setFixedSize(Width, Height);
    DutyReportPrinter::prepare(printer_);

    // Has to exist before createDutyGroup() runs, which hands this pointer on to the options
    // panel.
    preview_ = new PicturePreview(this);
    preview_->setObjectName(QStringLiteral("picturePreviewPanel"));
    fileInfo_ = new FileInfoPanel(this);
    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    left->addWidget(createStudentGroup(), 1);
    left->addWidget(fileInfo_);
    auto* body = new QHBoxLayout;
    body->setSpacing(6);
    body->addLayout(left);
    body->addWidget(createDutyGroup(startFolder), 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setSpacing(4);
    toolbar_ = new EditorToolbar(
        *controller_,
        {gui::fromUtf8(dutyEditorTexts::Title), QStringLiteral("당번정하기용"),
         QStringLiteral("Kelvora 2 당번정하기 편집 모듈 v ") + gui::fromUtf8(dutyEditorTexts::Version)},
        this);
    layout->addWidget(toolbar_);
    layout->addLayout(body, 1);
    print_ = new DutyPrintPanel(this);
    // The setup dialog and printReport() work on the same printer_, so what is chosen here holds
    // for the following prints.
    connect(print_, &DutyPrintPanel::setupRequested, this, [this] { dialogs_.printerSetup(this, printer_); });
    connect(print_, &DutyPrintPanel::printRequested, this, &DutyEditorWindow::printReport);
    // The preview stands over the file information, below the student list.
    preview_->setGeometry(10, Height - 200, PicturePreview::PictureWidth + 24, PicturePreview::PictureHeight + 36);
    // The preview is in no layout and keeps its place at y = 566 - 200 = 366, which works because
    // the window has a fixed size.
    preview_->hide();

    // Needs the student, duty, option and file information panels, so it follows their creation.
    connectEdits();
    gui::centreOnScreen(*this);
    // Comes last because filling in the new document touches the panels and the connections made
    // above.
    controller_->startNew();
}

QWidget* DutyEditorWindow::createStudentGroup()
{
    auto* group = new QGroupBox(QStringLiteral("학생 목록 편집하기"), this);
    group->setFixedWidth(StudentColumnWidth);
    students_ = new StudentListPanel(dialogs_, StudentListPanel::Settings::dutyDrawEditor(), group);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->addWidget(students_);
    return group;
}

QWidget* DutyEditorWindow::createDutyGroup(const QString& startFolder)
{
    auto* group = new QGroupBox(QStringLiteral("당번 편집하기"), this);
    duties_ = new DutyPanel(dialogs_, group);
    options_ = new DutyOptionsPanel(dialogs_, startFolder, preview_, group);
    auto* print = new QPushButton(QStringLiteral("인쇄"), group);
    print->setObjectName(QStringLiteral("printButton"));
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(duties_, 1);
    layout->addWidget(options_);
    layout->addWidget(print, 0, Qt::AlignRight);
    connect(print, &QPushButton::clicked, this, &DutyEditorWindow::showPrintPanel);
    return group;
}

void DutyEditorWindow::connectEdits()
{
    // A local lambda: the connections keep copies of it, and the namesChanged handler below
    // captures it by value, because the original is gone once this method returns.
    const auto modified = [this] { controller_->setModified(); };
    connect(students_, &StudentListPanel::edited, controller_, modified);
    connect(duties_, &DutyPanel::edited, controller_, modified);
    connect(options_, &DutyOptionsPanel::edited, controller_, modified);
    connect(fileInfo_, &FileInfoPanel::edited, controller_, modified);

    // Duties hold list positions: they follow their students through deletes and drags.
    students_->setDeleteFixUp([this](int deleted) { duties_->studentDeleted(deleted); });
    // The duties are remapped by the two positions first. Then a copy of the list is renumbered
    // and put back, since changing the copy alone would not show, and the moved student is
    // selected at the new row.
    connect(students_, &StudentListPanel::studentMoved, this, [this](int from, int to) {
        duties_->studentMoved(from, to);
        StudentList renumbered = students_->list();
        renumbered.renumber();
        students_->setList(renumbered);
        students_->selectRow(to);
    });
    // A loaded student list, like every name change, changes what a save writes.
    connect(students_, &StudentListPanel::namesChanged, this, [this, modified] {
        // The duty panel keeps its own copy of the students, so it needs the new list to offer and
        // show the new names.
        duties_->setStudents(students_->list());
        modified();
    });
    // A preview belongs to the media choice of the document it was started from, so it ends when
    // another document takes its place.
    connect(controller_, &DocumentController::documentReplaced, options_, &DutyOptionsPanel::stopPreviews);
}

DutyDrawDocument DutyEditorWindow::document() const
{
    DutyDrawDocument document;
    document.students = students_->list();
    document.duties = duties_->duties();
    document.music = options_->music();
    document.picture = options_->picture();
    document.noRepeat = options_->noRepeat();
    // Read back from the panel, not from the clock: save() has to put the new date there first.
    document.lastModified = fileInfo_->date().toStdString();
    document.description = fileInfo_->description().toStdString();
    return document;
}

void DutyEditorWindow::showAbout()
{
    toolbar_->menu()->showAbout();
}

void DutyEditorWindow::showPrintPanel()
{
    print_->showCentred();
}

void DutyEditorWindow::printReport()
{
    printer_.setDocName(QStringLiteral("Kelvora"));
    const bool printed = DutyReportPrinter::print(printer_, print_->title().toStdString(), duties_->duties());
    // The panel is hidden whether or not printing worked, and before a failure message appears
    // over the editor.
    print_->hide();
    if (!printed)
        dialogs_.message(this, gui::fromUtf8(dutyEditorTexts::Caption), PrintFailure::text(printer_),
                         Dialogs::Icon::Error);
}

void DutyEditorWindow::closeEvent(QCloseEvent* event)
{
    // queryClose() may turn the closing down; ignoring the event then keeps the window open with
    // its document.
    if (controller_->queryClose())
        event->accept();
    else
        event->ignore();
}

void DutyEditorWindow::startNew()
{
    DutyDrawDocument document;
    document.lastModified = dates_.today().stored();
    // A new document keeps the media lists and boxes as they stand; only the paths go.
    document.music = options_->music();
    document.music.path = MediaChoice::NoPath;
    document.picture = options_->picture();
    document.picture.path = MediaChoice::NoPath;
    showDocument(document);
    // The method is not part of DutyDrawDocument, so showDocument() leaves it alone and it has to
    // be reset separately.
    options_->resetMethod();
}

SectionReadResult DutyEditorWindow::load(const std::string& path)
{
    // The reader leaves what a file lacks as it was, so it reads into what is shown.
    DutyDrawDocument document = this->document();
    SectionReadResult result = DutyDrawFile::load(path, document, DutyDrawFile::Reader::Editor);
    // If the file was not opened, the shown document stays and the duty panel is merely given the
    // current students again.
    if (result.opened)
        showDocument(document);
    else
        duties_->setStudents(students_->list());
    return result;
}

SaveResult DutyEditorWindow::save(const std::string& path)
{
    // The date is read once, so the panel and the file writer get the same day even if midnight
    // passes during the save.
    const CivilDate today = dates_.today();
    // Must come before document(), which takes lastModified from this panel; in the other order
    // the file would carry the date of the previous save.
    fileInfo_->setDate(QString::fromStdString(today.stored()));
    return DutyDrawFile::save(path, document(), today);
}

void DutyEditorWindow::showDocument(const DutyDrawDocument& document)
{
    students_->setList(document.students);
    // The students are read back from the panel, so duties are matched against the rows it really
    // holds. setList() therefore has to run first.
    duties_->setDocument(students_->list(), document.duties);
    options_->showOptions(document.noRepeat, document.music, document.picture);
    fileInfo_->setDate(QString::fromStdString(document.lastModified));
    fileInfo_->setDescription(QString::fromStdString(document.description));
}

} // namespace kelvora
