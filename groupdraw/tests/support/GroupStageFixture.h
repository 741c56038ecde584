/*
 * Supplies repeatable runs and a GroupPresentation with controlled surroundings. Names follow from
 * an index and orders from a fixed seed, so the same call gives the same run each time. The run
 * builders fill the mode, the class and the lists directly, without the preparation step, and use
 * positions from 0 throughout. StageFixture puts the services together first, then the sound
 * files, and creates the presentation last.
 */
#pragma once

#include "groupdraw/GroupPresentation.h"
#include "groupdraw/GroupRun.h"
#include "groupdraw/GroupRunnerServices.h"
#include "ui/tests/support/RecordingModuleStarter.h"

#include "core/DateSource.h"
#include "core/RunnerRandom.h"
#include "core/StudentList.h"
#include "ui/RunnerSounds.h"
#include "ui/ScriptedDialogs.h"
#include "ui/tests/RecordingPlayer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kelvora::test {

// Names of two and three syllables as classes have them, a different one for each of 60.
inline std::string studentName(int index)
{
    static constexpr const char* Family[] = {"김", "이", "박", "최", "정", "강", "조", "윤", "장", "임"};
    static constexpr const char* Given[] = {"민준", "서연", "도윤", "하은", "지호", "수아"};
    // The last digit of the index picks the family name and the tens pick the given name: index 23
    // takes the fourth family name and the third given name. The names repeat from index 60 on.
    return std::string(Family[index % 10]) + Given[(index / 10) % 6];
}

inline StudentList makeStudents(int count)
{
    // Row 0 is the header, so the table has one row more than there are students, and student i
    // stands in row i + 1.
    StudentList list(count + 1, StudentList::Columns);
    const auto head = StudentList::header();
    for (int column = 0; column < StudentList::Columns; ++column)
        list.setCell(0, column, head[static_cast<std::size_t>(column)]);
    for (int i = 0; i < count; ++i) {
        const int row = i + 1;
        list.setCell(row, StudentList::Position, std::to_string(row));
        list.setCell(row, StudentList::Number, std::to_string(row));
        list.setCell(row, StudentList::Name, studentName(i));
        list.setCell(row, StudentList::Gender, i % 2 ? StudentList::Girl : StudentList::Boy);
    }
    return list;
}

// The class's positions in an order drawn from `seed`.
inline std::vector<int> shuffledPositions(int students, std::uint32_t seed)
{
    std::vector<int> positions;
    for (int i = 0; i < students; ++i)
        positions.push_back(i);
    RunnerRandom random(seed);
    // Works from the back: place i is swapped with one of the places 0 to i, so a student may also
    // stay put. With fewer than two students nothing is drawn.
    for (int i = students - 1; i > 0; --i)
        std::swap(positions[static_cast<std::size_t>(i)], positions[static_cast<std::size_t>(random.pick(i + 1))]);
    return positions;
}

// A run of `students` students dealt round the groups in a shuffled order, the second
// member of each group its leader.
inline GroupRun groupsRun(int students, int groupCount, GroupSettings::Style style = GroupSettings::Style::OneByOne)
{
    GroupRun run;
    run.mode = GroupRun::Mode::Groups;
    run.document.students = makeStudents(students);
    run.style = style;
    run.speed = 1;
    run.groups.resize(static_cast<std::size_t>(groupCount));
    const std::vector<int> positions = shuffledPositions(students, 7);
    // Dealing in turn keeps the group sizes within one of each other: 7 students in 3 groups give
    // 3, 2 and 2.
    for (int i = 0; i < students; ++i)
        run.groups[static_cast<std::size_t>(i % groupCount)].push_back(positions[static_cast<std::size_t>(i)]);
    for (int group = 0; group < groupCount; ++group) {
        run.groupNames.push_back(std::to_string(group + 1) + "모둠");
        const auto& members = run.groups[static_cast<std::size_t>(group)];
        // A group with fewer than two members has no second one and gets -1, which means no
        // leader.
        run.leaders.push_back(members.size() > 1 ? members[1] : -1);
    }
    return run;
}

inline GroupRun orderRun(int students)
{
    GroupRun run;
    run.mode = GroupRun::Mode::SpeakingOrder;
    run.document.students = makeStudents(students);
    run.speed = 1;
    run.order = shuffledPositions(students, 5);
    return run;
}

// Positions in `picked` are stored in the order given; left out, the round has not begun.
inline GroupRun pickRun(int students, std::vector<int> picked = {})
{
    GroupRun run;
    run.mode = GroupRun::Mode::PickOne;
    run.document.students = makeStudents(students);
    run.speed = 1;
    run.picked = std::move(picked);
    return run;
}

// One presentation with scripted dialogs, recorded sounds, a start folder holding the
// built-in sounds as empty files, a fixed seed and the given tick.
class StageFixture {
public:
    explicit StageFixture(int tickMs = 1)
        : dates(CivilDate {2026, 12, 15})
        , services {{dialogs, modules, dates, RecordingPlayer::factory(sounds, 60000), dir.path(), dir.path()},
                    GroupStageTimings {tickMs}}
    {
        // The seed is set before the presentation is created, so the services it receives are
        // already complete.
        services.seed = [] { return 20261215u; };
        // QFile does not create folders, so this one must exist before the files in it are opened.
        QDir(dir.path()).mkpath(QStringLiteral("snd"));
        QStringList files = RunnerSounds::effectFiles(RunnerSounds::Runner::GroupDraw);
        files << QStringLiteral("snd/bgm1.wma") << QStringLiteral("snd/bgm2.wma");
        for (const QString& file : files) {
            QFile media(dir.path() + QLatin1Char('/') + file);
            // Opening for writing creates the file, and the QFile closes it empty at the end of
            // the pass.
            media.open(QIODevice::WriteOnly);
        }
        presentation = std::make_unique<GroupPresentation>(services, random);
    }

    // The order of these members matters. The services are built from dir, dialogs, modules, dates
    // and sounds, which must exist by then, and the presentation is declared last so that it is
    // destroyed before what it uses.
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    RecordingModuleStarter modules;
    FixedDateSource dates;
    QStringList sounds;
    GroupRunnerServices services;
    RunnerRandom random {1};
    std::unique_ptr<GroupPresentation> presentation;
};

} // namespace kelvora::test
