#pragma once

#include "core/FileVersions.h"
#include "core/StudentList.h"
#include "ui/Dialogs.h"

#include <QString>
#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QEvent;
class QTableView;

namespace kelvora {

class HintLabel;
class StorableTextValidator;
class StudentTableModel;

// The student list editing panel the three editors share: the grid of the list, add and
// delete, the edit row of the selected student, the counters, and loading and saving a
// student list file (.kvl). The panel holds the list; what differs between the editors
// comes in through Settings, the delete fix-up and the signals.
class StudentListPanel : public QWidget {
    Q_OBJECT
public:
    struct Settings {
        // Written into .kvl files; a loaded block of a higher version brings a warning.
        int version = versions::SeatChange;
        // Caption of every message box the panel shows.
        QString caption;
        // Asked with Yes/No before loading a .kvl; empty: loading asks nothing.
        QString loadQuestion;
        // "No." follows a dragged row at once, for an owner that moves its stored list
        // positions along with studentMoved().
        bool renumberAfterDrag = false;

        static Settings seatChangeEditor();
        static Settings dutyDrawEditor();
        static Settings voteEditor();
    };

    // Called before a student row d is deleted, so the owner can correct the list
    // positions it stores.
    using DeleteFixUp = std::function<void(int deletedRow)>;

    // The longest cell a student list block can hold, in CP949 bytes.
    static constexpr int MaxCellBytes = 2046;
    // The number box holds class numbers and five-digit school numbers (학번); NoNumber is
    // its "-", shown for a cell without such a number.
    static constexpr int MaxNumber = 99999;
    static constexpr int NoNumber = 0;

    StudentListPanel(Dialogs& dialogs, Settings settings, QWidget* parent = nullptr);
    ~StudentListPanel() override;

    const StudentList& list() const { return list_; }
    // Shows a list that the owner read or created, selecting its first student. This is
    // no edit: edited() is not emitted.
    void setList(StudentList list);

    // List position of the selected student (1 = first).
    int selectedRow() const { return selectedRow_; }
    // Moves the selection and fills the edit row as a click on that row does.
    void selectRow(int row);

    void setDeleteFixUp(DeleteFixUp fixUp) { deleteFixUp_ = std::move(fixUp); }

public slots:
    void addStudent();
    void deleteSelectedStudent();
    // "불러오기": the optional question, the open dialog, then the file replaces the list.
    void loadFile();
    // "저장하기": the save dialog, then the list is written; false when nothing was written.
    bool saveFile();
    // "명단 가져오기": the optional question, the file (CSV or an Excel workbook), its sheet
    // and what it gives; a confirmed import replaces the list and counts as an edit.
    void importRoster();
    // "CSV 내보내기": the list as a CSV file for spreadsheets; false when nothing was written.
    bool exportCsv();

signals:
    // Every change that sets the owning document's dirty flag.
    void edited();
    // After every "학생 추가" and "선택 학생 삭제", even when nothing could be deleted.
    void studentCountChanged();
    // Names or their order changed: a name edit, add, delete, a dragged row, a loaded file.
    void namesChanged();
    // A dragged row moved student `from` to list position `to`, before namesChanged(), so an
    // owner that stores list positions can move them along.
    void studentMoved(int from, int to);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableView* createGrid();
    QWidget* createEditRow();
    QWidget* createCounterRow();
    QWidget* createCsvRow();

    void showList(StudentList list, int row);
    void normalize(StudentList& list) const;
    // Fills the edit row from the selected row; the row itself is left as it is.
    void applySelectRow();
    void moveSelection(int row);
    void syncGridSelection();
    void refreshCounters();
    // Bytes the "@studentlist@" line has left; negative for a roster loaded too long.
    long long roomLeft() const;
    // Lets the name and note boxes grow only into the room left, and flags a roster that
    // is already too long for its line.
    void limitFieldsToRoom();
    void showFieldHint(const StorableTextValidator* validator, const QString& hint);

    void onGridRowChosen(int gridRow);
    void onRowDragged(int logicalIndex, int oldVisualIndex, int newVisualIndex);
    void onNumberChanged(int value);
    void onNameEdited(const QString& text);
    void onGenderChanged(int index);
    void onNoteEdited(const QString& text);
    void handleFieldKey(int key);

    Dialogs& dialogs_;
    Settings settings_;
    DeleteFixUp deleteFixUp_;
    StudentList list_;
    int selectedRow_ = 1;
    int rowBeforePress_ = 0;
    // Set while the panel itself fills the edit row or moves the selection.
    bool filling_ = false;

    StudentTableModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    QSpinBox* numberField_ = nullptr;
    QLineEdit* nameField_ = nullptr;
    QComboBox* genderList_ = nullptr;
    QLineEdit* noteField_ = nullptr;
    StorableTextValidator* nameValidator_ = nullptr;
    StorableTextValidator* noteValidator_ = nullptr;
    HintLabel* hintLabel_ = nullptr;
    QLabel* countLabel_ = nullptr;
    QLabel* genderCountLabel_ = nullptr;
};

} // namespace kelvora
