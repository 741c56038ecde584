/*
 * Builds the widgets of the duty draw's picture and paints the background behind them; it decides
 * nothing about the draw. The constructor creates the top bar, the main panel with the grid and
 * the two method panels, and the logo, done and student panels; those that belong to a later step
 * start hidden. DutyPresentation then shows, moves and fills them through the accessors. Only the
 * student list is opened and closed here, by its own buttons. Positions are fixed pixels, since
 * the stage has a fixed size.
 */
#include "dutydraw/DutyStage.h"

#include "dutydraw/DraggablePanel.h"
#include "dutydraw/DutyGridWidget.h"
#include "dutydraw/DutyStageMotion.h"
#include "ui/BuiltInMedia.h"
#include "ui/ClockLabel.h"
#include "ui/DateLabel.h"
#include "ui/FittedTextLabel.h"
#include "ui/GuiTools.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kelvora {
namespace {

// GridLeft is used twice: as the main panel's x in the stage and as the grid's x inside the panel.
// The grid is 370 wide and ends at 378, so the method panels at 392 leave a gap of 14 pixels.
constexpr int GridLeft = 8;
constexpr int GridTop = 8;
constexpr int SideLeft = 392;
constexpr int SideWidth = 384;

QFont pixelFont(const QFont& base, int pixels, bool bold)
{
    QFont font = base;
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Fills its own background, or the stage's picture would show through between the controls.
QFrame* raisedPanel(QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setAutoFillBackground(true);
    return panel;
}

} // namespace

DutyStage::DutyStage(const QString& mediaFolder, QWidget* parent) : QWidget(parent), mediaFolder_(mediaFolder)
{
    setFixedSize(Width, Height);
    setAutoFillBackground(false);
    createTopBar();
    createMainPanel();
    createLogoPanel();
    createDonePanel();
    createStudentPanel();

    restartBanner_ = gui::plainLabel(QStringLiteral("다시 시작하는중..."), this);
    restartBanner_->setObjectName(QStringLiteral("restartBanner"));
    restartBanner_->setAlignment(Qt::AlignCenter);
    restartBanner_->setFont(pixelFont(font(), 24, true));
    restartBanner_->setAutoFillBackground(true);
    restartBanner_->setFrameShape(QFrame::Panel);
    // Centred by hand: in a stage of 800 by 600 this is (250, 270).
    restartBanner_->setGeometry((Width - 300) / 2, (Height - 60) / 2, 300, 60);
    restartBanner_->hide();
}

QLabel* DutyStage::animation(const QString& file, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    // The label is the movie's parent, so the movie is deleted with it. Each call makes its own
    // movie, which lets the same file run in two panels.
    auto* movie = new QMovie(BuiltInMedia::locate(mediaFolder_, file), QByteArray(), label);
    label->setMovie(movie);
    movie->start();
    return label;
}

QWidget* DutyStage::createTopBar()
{
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("topBar"));
    bar->setGeometry(0, 0, Width, 40);
    bar->setAutoFillBackground(true);

    auto* students = new QPushButton(QStringLiteral("학생 목록"), bar);
    students->setGeometry(8, 6, 90, 28);
    // studentPanel_ is not created yet when this is connected; the lambda reads the member at the
    // click, after the constructor has finished.
    connect(students, &QPushButton::clicked, this, [this] {
        studentPanel_->show();
        studentPanel_->raise();
    });

    date_ = new DateLabel(bar);
    date_->setObjectName(QStringLiteral("dateLabel"));
    date_->setGeometry(420, 6, 170, 28);
    date_->setFont(pixelFont(font(), 15, true));
    clock_ = new ClockLabel(bar);
    clock_->setGeometry(590, 6, 110, 28);
    clock_->setFont(pixelFont(font(), 15, true));

    quitButton_ = new QPushButton(QStringLiteral("종료"), bar);
    quitButton_->setGeometry(Width - 80, 6, 72, 28);
    return bar;
}

void DutyStage::createMainPanel()
{
    mainPanel_ = raisedPanel(this);
    mainPanel_->setObjectName(QStringLiteral("mainPanel"));
    // Height 0 keeps the panel and the children inside it out of sight, as a child is clipped to
    // its parent; DutyPresentation grows it.
    mainPanel_->setGeometry(GridLeft, DutyStageMotion::PanelTop, MainPanelWidth, 0);

    grid_ = new DutyGridWidget(mainPanel_);
    grid_->setObjectName(QStringLiteral("dutyGrid"));
    // The width is the sum of DutyGridWidget::ColumnWidths, 370, and must change with it.
    grid_->setGeometry(GridLeft, GridTop, 200 + 90 + 80, DutyStageMotion::GridHeight);

    // Both panels take the same place beside the grid, so at most one may be shown at a time.
    oneByOnePanel_ = createOneByOnePanel(mainPanel_);
    allAtOncePanel_ = createAllAtOncePanel(mainPanel_);
}

QWidget* DutyStage::createOneByOnePanel(QWidget* parent)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("oneByOnePanel"));
    panel->setGeometry(SideLeft, GridTop, SideWidth, DutyStageMotion::GridHeight);

    // A duty's name may be 40 bytes: two lines, shrinking before it is cut.
    dutyName_ = new FittedTextLabel(panel);
    dutyName_->setObjectName(QStringLiteral("Dang_dangname"));
    dutyName_->setFont(pixelFont(font(), 27, true));
    // Computed from the font just set, so setFont has to come first. The fixed height keeps the
    // rows below from shifting as names change length.
    dutyName_->setFixedHeight(2 * QFontMetrics(dutyName_->font()).lineSpacing());
    dutyName_->setStyleSheet(QStringLiteral("color: red;"));
    dutyName_->setAlignment(Qt::AlignCenter);
    auto* arrow = gui::plainLabel(QStringLiteral("해당 학생은 ▶▶"), panel);
    arrow->setFont(pixelFont(font(), 18, true));
    result_ = gui::plainLabel({}, panel);
    result_->setObjectName(QStringLiteral("Dang_result"));
    result_->setFont(pixelFont(font(), 40, true));
    result_->setStyleSheet(QStringLiteral("color: navy;"));
    result_->setAlignment(Qt::AlignCenter);
    progress_ = new QProgressBar(panel);
    progress_->setObjectName(QStringLiteral("Dang_progress"));
    progress_->setTextVisible(false);
    status_ = gui::plainLabel({}, panel);
    status_->setObjectName(QStringLiteral("Dang_status"));
    status_->setAlignment(Qt::AlignCenter);
    status_->setFont(pixelFont(font(), 15, true));

    auto* layout = new QVBoxLayout(panel);
    // The stretch factor 1 gives the spare height to the animation and leaves the labels at their
    // own size.
    layout->addWidget(animation(QStringLiteral("image/duty_one.gif"), panel), 1);
    layout->addWidget(dutyName_);
    layout->addSpacing(12);
    layout->addWidget(arrow);
    layout->addWidget(result_);
    layout->addSpacing(12);
    layout->addWidget(progress_);
    layout->addWidget(status_);
    panel->hide();
    return panel;
}

QWidget* DutyStage::createAllAtOncePanel(QWidget* parent)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("allAtOncePanel"));
    panel->setGeometry(SideLeft, GridTop, SideWidth, DutyStageMotion::GridHeight);
    randomButton_ = new QPushButton(QStringLiteral("랜덤!"), panel);
    // DutyPresentation reads this caption to tell whether the grid is open, and its resetStage
    // puts its own text in before each run.
    hideButton_ = new QPushButton(QStringLiteral("화면 가리기"), panel);
    confirmButton_ = new QPushButton(QStringLiteral("결과 확정!"), panel);
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(animation(QStringLiteral("image/duty_all.gif"), panel), 1);
    for (QPushButton* button : {randomButton_, hideButton_, confirmButton_}) {
        button->setMinimumHeight(48);
        button->setFont(pixelFont(font(), 20, true));
        layout->addWidget(button);
    }
    panel->hide();
    return panel;
}

void DutyStage::createLogoPanel()
{
    logoPanel_ = raisedPanel(this);
    logoPanel_->setObjectName(QStringLiteral("logoPanel"));
    // Only a size is set here; DutyPresentation::onGrow centres the panel from it once the main
    // panel is open.
    logoPanel_->resize(420, 200);
    // The title picture already reads "Kelvora 2 당번정하기"; the sheet being ticked off
    // beside it is the duty draw's own mark.
    auto* layout = new QHBoxLayout(logoPanel_);
    layout->addWidget(animation(QStringLiteral("image/duty_one.gif"), logoPanel_));
    layout->addWidget(animation(QStringLiteral("image/duty_title.gif"), logoPanel_), 1);
    logoPanel_->hide();
}

void DutyStage::createDonePanel()
{
    donePanel_ = raisedPanel(this);
    donePanel_->setObjectName(QStringLiteral("donePanel"));
    // Ends at 508 + 86 = 594, inside the stage's bottom edge. The main panel slides up when this
    // one appears.
    donePanel_->setGeometry(GridLeft, 508, MainPanelWidth, 86);
    auto* title = gui::plainLabel(QStringLiteral("당번정하기 완료!"), donePanel_);
    title->setFont(pixelFont(font(), 20, true));
    auto* note = gui::plainLabel(
        QStringLiteral("* 배치결과 편집, 인쇄 등의 기능은 저장 후 Kelvora 당번정하기 편집기에서 하실 수 있습니다."),
        donePanel_);
    saveButton_ = new QPushButton(QStringLiteral("저장하기!"), donePanel_);
    backButton_ = new QPushButton(QStringLiteral("시작 화면으로!"), donePanel_);
    auto* texts = new QVBoxLayout;
    texts->addWidget(title);
    texts->addWidget(note);
    auto* layout = new QHBoxLayout(donePanel_);
    layout->addLayout(texts, 1);
    for (QPushButton* button : {saveButton_, backButton_}) {
        button->setMinimumSize(110, 44);
        layout->addWidget(button);
    }
    donePanel_->hide();
}

void DutyStage::createStudentPanel()
{
    studentPanel_ = new DraggablePanel(this);
    studentPanel_->setObjectName(QStringLiteral("studentPanel"));
    studentPanel_->setGeometry(20, 50, 330, 380);
    auto* title = gui::plainLabel(QStringLiteral("학생 목록"), studentPanel_);
    title->setFont(pixelFont(font(), 15, true));
    studentTable_ = new QTableWidget(studentPanel_);
    studentTable_->setObjectName(QStringLiteral("studentTable"));
    studentTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    studentTable_->verticalHeader()->hide();
    auto* ok = new QPushButton(QStringLiteral("확인"), studentPanel_);
    auto* layout = new QVBoxLayout(studentPanel_);
    layout->addWidget(title);
    layout->addWidget(studentTable_, 1);
    layout->addWidget(ok, 0, Qt::AlignRight);
    // Hides the panel without deleting it, so it opens again with the same list and at the place
    // where it was dragged.
    connect(ok, &QPushButton::clicked, studentPanel_, &QWidget::hide);
    studentPanel_->hide();
}

void DutyStage::showStudents(const StudentList& students)
{
    // clear() also removes the headings, so they are set again on each call.
    studentTable_->clear();
    studentTable_->setColumnCount(StudentList::Columns);
    studentTable_->setRowCount(students.studentCount());
    QStringList header;
    for (int column = 0; column < StudentList::Columns; ++column)
        header << QString::fromUtf8(students.cell(0, column));
    studentTable_->setHorizontalHeaderLabels(header);
    // Row 0 of the list holds the headings, so student 1 goes to table row 0. The table owns the
    // new items and deletes them at the next clear().
    for (int row = 1; row <= students.studentCount(); ++row)
        for (int column = 0; column < StudentList::Columns; ++column)
            studentTable_->setItem(row - 1, column,
                                   new QTableWidgetItem(QString::fromUtf8(students.cell(row, column))));
    gui::fitColumnsToText(*studentTable_);
}

void DutyStage::setBackground(const QPixmap& picture)
{
    background_ = picture;
    update();
}

void DutyStage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // No picture chosen, or one that failed to load, leaves a null pixmap and a plain colour. A
    // picture is stretched to the whole stage without keeping its proportions.
    if (background_.isNull())
        painter.fillRect(rect(), QColor(213, 222, 253));
    else
        painter.drawPixmap(rect(), background_);
}

} // namespace kelvora
