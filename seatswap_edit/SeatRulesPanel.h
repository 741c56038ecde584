#pragma once

#include "core/SeatingRules.h"
#include "core/StudentList.h"

#include <QFrame>

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QSpinBox;

namespace kelvora {

// "자리 규칙", shown over the editor's main window: pairs of students kept apart ("짝 금지"
// or "주변 금지"), the students who sit in the first K rows, and how many past seat changes'
// deskmates are remembered (M), with the memory cleared on request. Students are list
// positions; the panel keeps them with their students when the list changes.
class SeatRulesPanel : public QFrame {
    Q_OBJECT

public:
    static constexpr int Width = 600;
    static constexpr int Height = 440;

    explicit SeatRulesPanel(QWidget* parent);

    // Shows a document's rules; emits nothing.
    void setRules(const SeatingRules& rules);
    const SeatingRules& rules() const { return rules_; }
    // The list as it now is: names are shown from it and entries beyond it go.
    void setStudents(const StudentList& students);
    void studentDeleted(int row);
    void studentMoved(int from, int to);

    void showCentred();

    QComboBox* firstStudentList() const { return first_; }
    QComboBox* secondStudentList() const { return second_; }
    QComboBox* distanceList() const { return distance_; }
    QPushButton* addPairButton() const { return addPair_; }
    QListWidget* pairList() const { return pairs_; }
    QPushButton* deletePairButton() const { return deletePair_; }
    QListWidget* frontList() const { return front_; }
    QSpinBox* frontRowsBox() const { return frontRows_; }
    QSpinBox* memoryBox() const { return memoryLength_; }
    QPushButton* clearMemoryButton() const { return clearMemory_; }
    QLabel* memoryLabel() const { return memoryLabel_; }

signals:
    // Every change the teacher makes; the document is modified.
    void edited();

private:
    QWidget* createPairGroup();
    QWidget* createFrontGroup();
    QWidget* createMemoryGroup();
    void refresh();
    QString nameOf(int student) const;
    void addPair();
    void deletePair();
    void frontItemChanged(QListWidgetItem* item);
    void change();

    SeatingRules rules_;
    StudentList students_;
    // While the panel fills its lists, their signals are no edits.
    bool filling_ = false;

    QComboBox* first_ = nullptr;
    QComboBox* second_ = nullptr;
    QComboBox* distance_ = nullptr;
    QPushButton* addPair_ = nullptr;
    QListWidget* pairs_ = nullptr;
    QPushButton* deletePair_ = nullptr;
    QListWidget* front_ = nullptr;
    QSpinBox* frontRows_ = nullptr;
    QSpinBox* memoryLength_ = nullptr;
    QPushButton* clearMemory_ = nullptr;
    QLabel* memoryLabel_ = nullptr;
};

} // namespace kelvora
