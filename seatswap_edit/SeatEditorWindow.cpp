/*
 * Main window of the editor, which ties the student list, seat layout, rules, settings and file
 * details into one document. The panels hold the data: document() gathers it from them for a save,
 * and startNew() and showDocument() spread it over them. Signals wired in connectDocument() mark
 * the document modified and pass student and rule changes on to the layout and rules panels. The
 * panels must exist before they are wired, and the wiring is in place before the first new
 * document is started. This window and the seat layout window take turns on screen.
 */
#include "seatswap_edit/SeatEditorWindow.h"

#include "seatswap_edit/SeatCheckPanel.h"
#include "seatswap_edit/SeatEditorTexts.h"
#include "seatswap_edit/SeatExportSaver.h"
#include "seatswap_edit/SeatLayoutWindow.h"
#include "seatswap_edit/SeatRulesPanel.h"
#include "seatswap_edit/engine/SeatEditorExports.h"
#include "ui/EditorToolbar.h"
#include "ui/FileInfoPanel.h"
#include "ui/GuiTools.h"
#include "ui/MediaChoiceGroup.h"
#include "ui/SeatingSettingsGroup.h"

#include "core/DateSource.h"
#include "core/SeatChangeFile.h"
#include "core/SeatListBlock.h"
#include "ui/EditorMenu.h"
#include "ui/StudentListPanel.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvora {
namespace {

constexpr int ToolbarHeight = 43;
constexpr int LeftPanelWidth = 400;

SeatingSettingsGroup::Options seatingSettingsOptions(const QString& programFolder)
{
    SeatingSettingsGroup::Options options;
    options.title = QStringLiteral("자리바꾸기 설정");
    options.note = QStringLiteral("자리바꾸기 설정은 배치하기 전에도 바꿀수 있습니다.");
    options.messageCaption = gui::fromUtf8(seatEditorTexts::Caption);
    options.deskmateText = QStringLiteral("이전 짝꿍과 같은 자리 안앉게 하기");
    options.sameSeatText = QStringLiteral("같은 자리 안앉게 하기");
    options.twoRuleColumns = true;
    options.previews = true;
    options.programFolder = programFolder;
    return options;
}

} // namespace

SeatEditorWindow::SeatEditorWindow(Dialogs& dialogs, const DateSource& dates, PageOpener& opener,
                                   const QString& programFolder, QWidget* parent)
    : QWidget(parent)
    , dialogs_(dialogs)
    , dates_(dates)
{
    setWindowTitle(gui::fromUtf8(seatEditorTexts::Title));
    setFixedSize(Width, Height);
    // The maximise hint is left out because the size is fixed.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    DocumentController::Settings documentSettings;
    documentSettings.caption = gui::fromUtf8(seatEditorTexts::Caption);
    documentSettings.filter = gui::fromUtf8(SeatChangeFile::Filter);
    documentSettings.extension = gui::fromUtf8(SeatChangeFile::Extension);
    documentSettings.newDocumentName = gui::fromUtf8(seatEditorTexts::NewDocument);
    controller_ = new DocumentController(dialogs, this, *this, documentSettings, this);
    exports_ = new SeatExportSaver(dialogs, opener, this);
    // Must exist before addExportMenus() and connectDocument(), which both connect to it.
    layout_ = new SeatLayoutWindow(dialogs, opener, programFolder, this);
    settings_ = new SeatingSettingsGroup(dialogs, seatingSettingsOptions(programFolder), this);
    settings_->setObjectName(QStringLiteral("seatingSettings"));
    fileInfo_ = new FileInfoPanel(this);

    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    right->addWidget(settings_, 1);
    right->addWidget(fileInfo_);
    auto* rulesButton = new QPushButton(QStringLiteral("자리 규칙 (짝 금지 · 앞자리 · 짝꿍 기억)..."), this);
    rulesButton->setObjectName(QStringLiteral("rulesButton"));
    right->addWidget(rulesButton);
    auto* body = new QHBoxLayout;
    body->setSpacing(6);
    // createLeftPanel() also sets students_ and checks_, so it has to run before the menus and
    // signals are connected. Its width is fixed, so the right column, with stretch 1, takes the
    // rest.
    body->addWidget(createLeftPanel());
    body->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 0, 6, 6);
    layout->setSpacing(2);
    auto* toolbar = new EditorToolbar(
        *controller_,
        {gui::fromUtf8(seatEditorTexts::Title), gui::fromUtf8(seatEditorTexts::AboutKind),
         gui::fromUtf8(seatEditorTexts::AboutVersionLine) + gui::fromUtf8(seatEditorTexts::Version)},
        this);
    toolbar->setFixedHeight(ToolbarHeight);
    // Margins of 4 above and below leave 35 of the toolbar's 43 pixels for its contents.
    toolbar->layout()->setContentsMargins(0, 4, 0, 4);
    layout->addWidget(toolbar);
    layout->addLayout(body, 1);
    addExportMenus(*toolbar->menu());

    rules_ = new SeatRulesPanel(this);
    connect(rulesButton, &QPushButton::clicked, rules_, &SeatRulesPanel::showCentred);
    connectDocument();

    gui::centreOnScreen(*this);
    // Comes last because startNew() fills the panels created above and relies on their signals
    // being connected.
    controller_->startNew();
}

SeatEditorWindow::~SeatEditorWindow()
{
    // The seat layout window is hidden while it is destroyed with this window; this window
    // must not be shown again then.
    layout_->disconnect(this);
}

QWidget* SeatEditorWindow::createLeftPanel()
{
    auto* panel = new QGroupBox(QStringLiteral("자리바꾸기 준비하기"), this);
    panel->setFixedWidth(LeftPanelWidth);
    auto* studentGroup = new QGroupBox(QStringLiteral("학생 목록 편집"), panel);
    // Seats follow a dragged student, so "No." can follow it too and always names the row.
    StudentListPanel::Settings studentSettings = StudentListPanel::Settings::seatChangeEditor();
    studentSettings.renumberAfterDrag = true;
    students_ = new StudentListPanel(dialogs_, studentSettings, studentGroup);
    auto* studentLayout = new QVBoxLayout(studentGroup);
    // The student grid needs all but a few pixels of the panel's width.
    studentLayout->setContentsMargins(1, 4, 1, 4);
    studentLayout->addWidget(students_);
    checks_ = new SeatCheckPanel(panel);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(studentGroup, 1);
    layout->addWidget(checks_);
    return panel;
}

// Needs students_ and layout_ to be set. The student list's text and CSV exports go through
// exportStudentList(); the other entries call the panel or window that owns the data.
void SeatEditorWindow::addExportMenus(EditorMenu& menu)
{
    QMenu* studentMenu = menu.addEditorMenu(QStringLiteral("학생 목록 다른 형식으로 저장(&T)"));
    studentMenu->addAction(QStringLiteral("Kelvora2 학생 목록 파일 (*.kvl)..."), students_,
                           &StudentListPanel::saveFile);
    studentMenu->addAction(QStringLiteral("텍스트 파일 (*.txt)..."), this, [this] { exportStudentList(false); });
    studentMenu->addAction(QStringLiteral("CSV 파일(엑셀에서 지원) (*.csv)..."), this,
                           [this] { exportStudentList(true); });
    QMenu* seatMenu = menu.addEditorMenu(QStringLiteral("자리 배치 다른 형식으로 저장(&E)"));
    seatMenu->addAction(QStringLiteral("Kelvora2 자리 데이터 파일 (*.kvp)..."), layout_,
                        &SeatLayoutWindow::saveSeatPlan);
    seatMenu->addAction(QStringLiteral("텍스트 파일 (*.txt)..."), layout_, &SeatLayoutWindow::exportText);
    seatMenu->addAction(QStringLiteral("CSV 파일(엑셀에서 지원) (*.csv)..."), layout_, &SeatLayoutWindow::exportCsv);
}

// Connects edits to two separate effects: marking the document modified, and refreshing the panels
// that depend on the changed data. Student edits go through studentsChanged(), rule and setting
// edits straight to rulesChanged(), while file details and seat edits just mark the document.
void SeatEditorWindow::connectDocument()
{
    const auto modified = [this] { controller_->setModified(true); };

    // A dragged row or a loaded list changes what a save writes, like any other edit.
    connect(students_, &StudentListPanel::edited, this, modified);
    connect(students_, &StudentListPanel::namesChanged, this, modified);
    connect(students_, &StudentListPanel::edited, this, &SeatEditorWindow::studentsChanged);
    connect(students_, &StudentListPanel::namesChanged, this, &SeatEditorWindow::studentsChanged);
    connect(students_, &StudentListPanel::studentCountChanged, this, [this] {
        studentsChanged();
        // Stays raised until the seat layout is opened or a file is loaded.
        checks_->setRaised(SeatCheckPanel::StudentCountChanged, true);
    });
    // The layout and the rules both refer to students by row, so both must hear of a deleted row;
    // otherwise their entries would point at the wrong student.
    students_->setDeleteFixUp([this](int row) {
        layout_->studentDeleted(row);
        rules_->studentDeleted(row);
    });
    // A move needs the same care as a deletion: seats and rules have to follow the student to the
    // new row.
    connect(students_, &StudentListPanel::studentMoved, layout_, &SeatLayoutWindow::studentMoved);
    connect(students_, &StudentListPanel::studentMoved, rules_, &SeatRulesPanel::studentMoved);
    connect(rules_, &SeatRulesPanel::edited, this, modified);
    connect(rules_, &SeatRulesPanel::edited, this, &SeatEditorWindow::rulesChanged);
    connect(settings_, &SeatingSettingsGroup::edited, this, &SeatEditorWindow::rulesChanged);

    connect(settings_, &SeatingSettingsGroup::edited, this, modified);
    connect(fileInfo_, &FileInfoPanel::edited, this, modified);
    connect(layout_, &SeatLayoutWindow::edited, this, modified);
    connect(checks_, &SeatCheckPanel::editRequested, this, &SeatEditorWindow::editSeats);
    // The signal reports that everyone is placed, while the check item warns of the opposite,
    // hence the negation.
    connect(layout_, &SeatLayoutWindow::placementChecked, this,
            [this](bool everyonePlaced) { checks_->setRaised(SeatCheckPanel::NotAllPlaced, !everyonePlaced); });
    // Counterpart of the hide() in editSeats(): closing the layout brings this window back.
    connect(layout_, &SeatLayoutWindow::closed, this, &QWidget::show);
}

// Built anew from the panels on each call, so it includes edits that have not been saved.
SeatChangeDocument SeatEditorWindow::document() const
{
    SeatChangeDocument document;
    document.students = students_->list();
    document.grid = layout_->grid();
    document.settings = settings_->settings();
    document.rules = rules_->rules();
    document.music = settings_->music()->choice();
    document.picture = settings_->picture()->choice();
    document.lastModified = fileInfo_->date().toStdString();
    document.description = fileInfo_->description().toStdString();
    return document;
}

// Fills the panels from a default document, in which just the date is set here. The grid is the
// exception: layout_ starts its own instead of taking document.grid.
void SeatEditorWindow::startNew()
{
    SeatChangeDocument document;
    document.lastModified = dates_.today().stored();
    students_->setList(document.students);
    layout_->startNewGrid();
    // Read back from the panel, so that the layout and the rules work on the list as the panel
    // holds it.
    layout_->setStudents(students_->list());
    settings_->showValues(document.settings, document.music, document.picture);
    rules_->setStudents(students_->list());
    rules_->setRules(document.rules);
    rulesChanged();
    fileInfo_->showValues(QString::fromStdString(document.lastModified), QString::fromStdString(document.description));
    // A new document starts with both warnings raised.
    checks_->setRaised(SeatCheckPanel::NotAllPlaced, true);
    checks_->setRaised(SeatCheckPanel::StudentCountChanged, true);
}

SectionReadResult SeatEditorWindow::load(const std::string& path)
{
    // The reader leaves what a file lacks as it was, so it reads into what is shown.
    SeatChangeDocument document = this->document();
    const SeatChangeFile::ReadResult result = SeatChangeFile::load(path, document, SeatChangeFile::Reader::Editor);
    // Returns before any panel is touched, so a file that cannot be opened leaves the current
    // document on screen.
    if (!result.opened)
        return result;
    showDocument(document);
    // Has to follow showDocument(): a count change signalled while the new list is set would raise
    // the item again.
    checks_->setRaised(SeatCheckPanel::StudentCountChanged, false);
    return result;
}

SaveResult SeatEditorWindow::save(const std::string& path)
{
    const CivilDate today = dates_.today();
    SaveResult result = SeatChangeFile::save(path, document(), today);
    // The shown date moves on just when the file was written; after a failed save it keeps its old
    // value.
    if (result)
        fileInfo_->setDate(QString::fromStdString(today.stored()));
    return result;
}

// The order matters. The student list goes first because the layout and rules read it back, and
// the rules are set before rulesChanged(), which passes them on to the layout. NotAllPlaced is not
// set here; it follows the layout's placementChecked signal.
void SeatEditorWindow::showDocument(const SeatChangeDocument& document)
{
    students_->setList(document.students);
    layout_->showGrid(document.grid);
    layout_->setStudents(students_->list());
    settings_->showValues(document.settings, document.music, document.picture);
    rules_->setStudents(students_->list());
    rules_->setRules(document.rules);
    rulesChanged();
    fileInfo_->showValues(QString::fromStdString(document.lastModified), QString::fromStdString(document.description));
}

// Hands the current list to both dependants, then refreshes the rules so that the layout gets them
// as they stand after the list change.
void SeatEditorWindow::studentsChanged()
{
    layout_->setStudents(students_->list());
    rules_->setStudents(students_->list());
    rulesChanged();
}

// Settings and rules affect each other's panels, so either kind of edit ends up here. The rules
// panel gets the whole settings, the layout just the rules and the gender separation flag.
void SeatEditorWindow::rulesChanged()
{
    const SeatingSettings settings = settings_->settings();
    rules_->setSeatingSettings(settings);
    layout_->setSeatingRules(rules_->rules(), settings.noGenderSeparation);
}

void SeatEditorWindow::editSeats()
{
    hide();
    layout_->showMaximized();
    // Opening the layout is enough to clear this warning, whether or not a seat is then changed.
    // The document counts as modified from here on for the same reason.
    checks_->setRaised(SeatCheckPanel::StudentCountChanged, false);
    controller_->setModified(true);
}

void SeatEditorWindow::exportStudentList(bool csv)
{
    const StudentList list = students_->list();
    // The lambda holds list by reference, so it must be run before this function returns. The same
    // csv flag picks both the format and the text, which keeps the two in step.
    exports_->save(csv ? SeatExportSaver::Format::Csv : SeatExportSaver::Format::Text, [&list, csv] {
        return csv ? SeatEditorExports::studentListCsv(list) : SeatEditorExports::studentListText(list);
    });
}

// A refused queryClose() keeps the window open with its previews untouched; they are stopped once
// the close is certain.
void SeatEditorWindow::closeEvent(QCloseEvent* event)
{
    if (controller_->queryClose()) {
        settings_->stopPreviews();
        event->accept();
    } else {
        event->ignore();
    }
}

} // namespace kelvora
