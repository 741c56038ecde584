/*
 * Shows the student list as a table and turns a double click into a list position. Row 0 of the
 * list holds the column titles, so students start at position 1. positions_ links each table row
 * to its position and is rebuilt before fill() draws the table. The picker keeps neither the list
 * nor the grid, so the owner has to call a show method again after filterChanged() or a change of
 * seats.
 */
#include "seatswap_edit/SeatStudentPicker.h"

#include "ui/GuiTools.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <set>

namespace kelvora {
namespace {

// Enough rows to pick from without scrolling at every double click.
constexpr int ShownRows = 8;

} // namespace

SeatStudentPicker::SeatStudentPicker(QWidget* parent)
    : QGroupBox(QStringLiteral("학생 목록"), parent)
    , table_(new QTableWidget(this))
    , unseatedOnly_(new QCheckBox(QStringLiteral("지정 안된 학생만 보기"), this))
    , autoPlace_(new QPushButton(QStringLiteral("순서대로 자동 지정"), this))
{
    table_->setObjectName(QStringLiteral("studentCopy"));
    unseatedOnly_->setObjectName(QStringLiteral("unseatedOnly"));
    autoPlace_->setObjectName(QStringLiteral("autoPlace"));
    table_->setColumnCount(StudentList::Columns);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(18);
    table_->setMinimumHeight(gui::tableHeightForRows(*table_, ShownRows));
    unseatedOnly_->setChecked(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);
    layout->addWidget(table_, 1);
    layout->addWidget(unseatedOnly_);
    layout->addWidget(autoPlace_);

    connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        if (row >= 0 && row < rowCount())
            emit studentChosen(positionOfRow(row));
    });
    // clicked, unlike toggled, isn't raised when showStudents() unchecks the box, so filling the
    // table doesn't ask for another filling.
    connect(unseatedOnly_, &QCheckBox::clicked, this, &SeatStudentPicker::filterChanged);
    connect(autoPlace_, &QPushButton::clicked, this, &SeatStudentPicker::autoPlaceRequested);
}

// With 5 students of whom 2 and 4 are seated, the filter leaves positions 1, 3 and 5, and table
// row 1 stands for student 3.
void SeatStudentPicker::showStudents(const StudentList& students, const SeatGrid& grid)
{
    // Cell values that are no student's position do no harm in the set, since the lookups start at
    // 1.
    std::set<int> seated(grid.student.begin(), grid.student.end());
    positions_.clear();
    for (int row = 1; row < students.rowCount(); ++row)
        if (!unseatedOnly_->isChecked() || !seated.count(row))
            positions_.push_back(row);
    // Also met when the list has no students at all: the box is unchecked and the table stays
    // empty.
    if (positions_.empty() && unseatedOnly_->isChecked()) {
        // The box is handed out by unseatedOnly(), so others may listen to it; they should not
        // take this for the user's click.
        const QSignalBlocker blocker(unseatedOnly_);
        unseatedOnly_->setChecked(false);
        for (int row = 1; row < students.rowCount(); ++row)
            positions_.push_back(row);
    }
    fill(students);
}

void SeatStudentPicker::showAllStudents(const StudentList& students)
{
    positions_.clear();
    for (int row = 1; row < students.rowCount(); ++row)
        positions_.push_back(row);
    fill(students);
}

void SeatStudentPicker::fill(const StudentList& students)
{
    QStringList header;
    for (int column = 0; column < StudentList::Columns; ++column)
        header << QString::fromUtf8(students.cell(0, column));
    table_->setHorizontalHeaderLabels(header);
    // Surplus rows go with their items, and setItem() below takes ownership of the new item and
    // deletes the one it replaces.
    table_->setRowCount(rowCount());
    for (int row = 0; row < rowCount(); ++row)
        for (int column = 0; column < StudentList::Columns; ++column)
            table_->setItem(row, column,
                            new QTableWidgetItem(QString::fromUtf8(students.cell(positions_[row], column))));
    // Comes after the cells are filled, because the widths depend on their text.
    gui::fitColumnsToText(*table_);
}

// 0 stands for no student, as it is the title row's place and is not put into positions_.
int SeatStudentPicker::positionOfRow(int row) const
{
    return row >= 0 && row < rowCount() ? positions_[static_cast<std::size_t>(row)] : 0;
}

} // namespace kelvora
