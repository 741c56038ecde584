/*
 * Shows the student list as a read-only table on a panel that floats over its parent. Each
 * showList() rebuilds the table from the list it is given and brings the panel to the front. The
 * mouse handlers share lastPoint_ and dragging_ to move the panel along with the pointer.
 */
#include "seatswap/StudentListBox.h"

#include "ui/GuiTools.h"

#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>

namespace kelvora {

StudentListBox::StudentListBox(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("StudentListBox"));
    setFixedSize(320, 360);
    setAutoFillBackground(true);
    setFrameShape(QFrame::Box);
    setCursor(Qt::SizeAllCursor);
    setStyleSheet(QStringLiteral("#StudentListBox { background: white; border: 1px solid #707070; }"));
    auto* title = new QLabel(QStringLiteral("학생 목록"), this);
    title->setGeometry(0, 0, width(), 24);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("background: #3050a0; color: white; font-weight: bold;"));
    // Lets presses on the title reach the panel, so it can be dragged there too.
    title->setAttribute(Qt::WA_TransparentForMouseEvents);

    table_ = new QTableWidget(this);
    // With a height of 360 the table ends at 28 + 294 = 322, just above the button at 326.
    table_->setGeometry(6, 28, width() - 12, height() - 66);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(16);
    // Children inherit the panel's move cursor unless they set their own.
    table_->setCursor(Qt::ArrowCursor);

    auto* ok = new QPushButton(QStringLiteral("확인"), this);
    ok->setGeometry(width() / 2 - 40, height() - 34, 80, 28);
    ok->setCursor(Qt::ArrowCursor);
    connect(ok, &QPushButton::clicked, this, &QWidget::hide);
}

void StudentListBox::showList(const StudentList& students)
{
    // Row 0 of the list holds the headings, so students 1 to rows go into table rows 0 to rows -
    // 1.
    const int rows = students.studentCount();
    table_->clear();
    table_->setColumnCount(StudentList::Columns);
    table_->setRowCount(rows);
    QStringList header;
    for (int column = 0; column < StudentList::Columns; ++column)
        header << QString::fromUtf8(students.cell(0, column));
    table_->setHorizontalHeaderLabels(header);
    // QTableWidgetItem shows its text as plain text.
    for (int row = 1; row <= rows; ++row)
        for (int column = 0; column < StudentList::Columns; ++column)
            table_->setItem(row - 1, column, new QTableWidgetItem(QString::fromUtf8(students.cell(row, column))));
    gui::fitColumnsToText(*table_);
    show();
    raise();
}

void StudentListBox::mousePressEvent(QMouseEvent* event)
{
    // Kept in the parent's coordinates, because the panel's own shift with every move.
    lastPoint_ = mapToParent(event->position().toPoint());
    dragging_ = true;
}

void StudentListBox::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_)
        return;
    const QPoint point = mapToParent(event->position().toPoint());
    move(pos() + point - lastPoint_);
    lastPoint_ = point;
}

void StudentListBox::mouseReleaseEvent(QMouseEvent*)
{
    dragging_ = false;
}

} // namespace kelvora
