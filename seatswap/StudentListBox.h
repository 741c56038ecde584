#pragma once

#include "core/StudentList.h"

#include <QFrame>

class QTableWidget;

namespace kelvora {

// The presentation's "학생 목록" panel: the student table in its current order, dragged
// about by pressing anywhere on the panel, hidden again with "확인".
class StudentListBox : public QFrame {
    Q_OBJECT

public:
    explicit StudentListBox(QWidget* parent = nullptr);

    void showList(const StudentList& students);
    QTableWidget* table() const { return table_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QTableWidget* table_;
    QPoint lastPoint_;
    bool dragging_ = false;
};

} // namespace kelvora
