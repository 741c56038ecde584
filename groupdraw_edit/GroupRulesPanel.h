#pragma once

#include "core/GroupDrawDocument.h"
#include "ui/Dialogs.h"

#include <QFrame>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTreeWidget;

namespace kelvora {

class GroupStudentRulesTable;

// "모둠 규칙", shown over the editor's main window: a level and a leader mark per student,
// gender balance, pairs kept apart or together, how many past groupings must not repeat
// with the memory cleared on request, the remembered groupings (read only), and under it
// all the live check's answer. It edits the rules and the history of the editor's document
// in place, by list position.
class GroupRulesPanel : public QFrame {
    Q_OBJECT

public:
    GroupRulesPanel(Dialogs& dialogs, GroupDrawDocument& document, QWidget* parent);

    // Shows the document as it now is (its list, rules, history and group names); emits
    // nothing.
    void refresh();
    // The live check's text in the colour of its answer ("#206020").
    void showCheck(const QString& text, const QString& colour);
    void showCentred();

    GroupStudentRulesTable* studentTable() const { return students_; }
    QCheckBox* genderBox() const { return gender_; }
    QComboBox* firstStudentList() const { return first_; }
    QComboBox* secondStudentList() const { return second_; }
    QComboBox* pairKindList() const { return kind_; }
    QPushButton* addPairButton() const { return addPair_; }
    QListWidget* pairList() const { return pairs_; }
    QPushButton* deletePairButton() const { return deletePair_; }
    QSpinBox* memoryBox() const { return memory_; }
    QPushButton* clearMemoryButton() const { return clearMemory_; }
    QTreeWidget* historyView() const { return history_; }
    QLabel* checkLabel() const { return check_; }

signals:
    // Every change the teacher makes; the document is modified.
    void edited();

private:
    QWidget* createStudentGroup();
    QWidget* createPairGroup();
    QWidget* createMemoryGroup();
    QString nameOf(int student) const;
    void fillPairs();
    void fillHistory();
    void addPair();
    void deletePair();
    void clearMemory();
    void change();

    Dialogs& dialogs_;
    GroupDrawDocument& document_;
    // While the panel fills its controls, their signals are no edits.
    bool filling_ = false;

    GroupStudentRulesTable* students_ = nullptr;
    QCheckBox* gender_ = nullptr;
    QComboBox* first_ = nullptr;
    QComboBox* second_ = nullptr;
    QComboBox* kind_ = nullptr;
    QPushButton* addPair_ = nullptr;
    QListWidget* pairs_ = nullptr;
    QPushButton* deletePair_ = nullptr;
    QSpinBox* memory_ = nullptr;
    QPushButton* clearMemory_ = nullptr;
    QTreeWidget* history_ = nullptr;
    QLabel* check_ = nullptr;
};

} // namespace kelvora
