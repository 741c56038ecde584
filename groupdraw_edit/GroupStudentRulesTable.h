#pragma once

#include "core/GroupRules.h"
#include "core/StudentList.h"

#include <QTableWidget>

class QComboBox;

namespace kelvora {

// The rules of each student: a level ("상", "중", "하" or none) and whether the student
// may lead a group. Rows are list positions; the table keeps its rows (and the focus in
// them) while only values change.
class GroupStudentRulesTable : public QTableWidget {
    Q_OBJECT

public:
    enum Column { NameColumn = 0, LevelColumn, LeaderColumn };
    static constexpr const char* NoLevel = "없음";

    explicit GroupStudentRulesTable(QWidget* parent = nullptr);

    void showRules(const StudentList& students, const GroupRules& rules);
    QComboBox* levelBox(int student) const;

signals:
    void levelChosen(int student, kelvora::GroupRules::Level level);
    void leaderChosen(int student, bool leader);

private:
    void resizeRows(int count);
    void leaderItemChanged(QTableWidgetItem* item);

    bool filling_ = false;
};

} // namespace kelvora
