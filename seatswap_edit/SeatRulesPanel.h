#pragma once

#include "core/SeatingRuleList.h"
#include "core/SeatingSettings.h"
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
// positions; the panel keeps them with their students when the list changes. The rules
// share the file's "@setup@" line with the seating settings: the panel warns when they
// come near what one line holds and refuses an addition beyond it.
class SeatRulesPanel : public QFrame {
    Q_OBJECT

public:
    static constexpr int Width = 600;
    static constexpr int Height = 440;
    // How close to the line's limit the warning starts, in bytes.
    static constexpr std::size_t WarningMargin = 1000;

    explicit SeatRulesPanel(QWidget* parent);

    // Shows a document's rules; emits nothing.
    void setRules(const SeatingRuleList& rules);
    const SeatingRuleList& rules() const { return rules_; }
    // The list as it now is: names are shown from it and entries beyond it go.
    void setStudents(const StudentList& students);
    void studentDeleted(int row);
    void studentMoved(int from, int to);
    // The settings saved on the same line; their deskmate rule enables the memory.
    void setSeatingSettings(const SeatingSettings& settings);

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
    QLabel* memoryMeaning() const { return memoryMeaning_; }
    QLabel* lineHint() const { return lineHint_; }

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
    bool fits(const SeatingRuleList& rules) const;
    void showLineHint(const QString& refusal = {});
    void showMemoryState();

    SeatingRuleList rules_;
    SeatingSettings settings_;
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
    QLabel* memoryMeaning_ = nullptr;
    QLabel* lineHint_ = nullptr;
};

} // namespace kelvora
