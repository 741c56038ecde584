#pragma once

#include "core/DutyList.h"
#include "core/StudentList.h"
#include "ui/Dialogs.h"

#include <QGroupBox>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;

namespace kelvora {

class DutyTableModel;

// The duty grid of "당번 편집하기" with its edit row: "당번 추가", "선택 당번 삭제", the
// duty count, the duty name box and the assignment list ("해당학생"). The panel holds the
// duty list and a copy of the student list the assignment list is built from.
class DutyPanel : public QWidget {
    Q_OBJECT

public:
    static constexpr int ColumnWidths[DutyList::Columns] = {200, 90, 60};

    explicit DutyPanel(Dialogs& dialogs, QWidget* parent = nullptr);

    const DutyList& duties() const;
    // Shows a document's lists, selecting its first duty. No edit.
    void setDocument(const StudentList& students, DutyList duties);
    // The student list changed or was replaced: the assignment list is rebuilt and every
    // duty ties to its student again (a student No. out of the list goes back to nobody).
    void setStudents(const StudentList& students);

    // Student row `deleted` is about to go, or student `from` was dragged to `to`.
    void studentDeleted(int deleted);
    void studentMoved(int from, int to);

    // Duty row of the selection (1 = first duty).
    int selectedRow() const { return selectedRow_; }
    void selectRow(int row);

public slots:
    void addDuty();
    void deleteSelectedDuty();

signals:
    // Every change that sets the document's dirty flag.
    void edited();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* createEditRow();
    void rebuildAssignmentList();
    void showSelectedRow();
    void followGridRow(int gridRow);
    void syncGridSelection();
    void refreshCount();
    void fitNameColumn();
    void onNameEdited(const QString& text);
    void onStudentChosen(int index);

    Dialogs& dialogs_;
    StudentList students_;
    DutyTableModel* model_;
    int selectedRow_ = 1;
    bool filling_ = false;
    bool syncing_ = false;

    QTableView* grid_ = nullptr;
    QLabel* count_ = nullptr;
    QLineEdit* nameBox_ = nullptr;
    QComboBox* assignment_ = nullptr;
};

} // namespace kelvora
