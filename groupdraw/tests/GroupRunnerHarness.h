#pragma once

#include "groupdraw/GroupPresentation.h"
#include "groupdraw/GroupStage.h"
#include "groupdraw/GroupStageDonePanel.h"
#include "groupdraw/GroupStartWindow.h"

#include "core/DateSource.h"
#include "core/GroupDrawFile.h"
#include "ui/ScriptedDialogs.h"
#include "ui/tests/RecordingPlayer.h"
#include "ui/tests/support/RecordingModuleStarter.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace kelvora::test {

inline QString sample(const char* name)
{
    return QDir::cleanPath(QStringLiteral(KELVORA_TEST_DATA "/../samples/") + QLatin1String(name));
}

inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline GroupDrawDocument readGroupFile(const QString& path)
{
    GroupDrawDocument document;
    GroupDrawFile::load(QFile::encodeName(path).toStdString(), document, GroupDrawFile::Reader::Runner);
    return document;
}

// A class of `count` students named "학생1".., boys and girls in turn.
inline GroupDrawDocument classOf(int count)
{
    GroupDrawDocument document;
    for (int s = 2; s <= count; ++s)
        document.students.appendRow();
    document.students.renumber();
    for (int s = 1; s <= count; ++s) {
        document.students.setCell(s, StudentList::Number, std::to_string(s));
        document.students.setCell(s, StudentList::Name, "학생" + std::to_string(s));
        document.students.setCell(s, StudentList::Gender, s % 2 ? StudentList::Boy : StudentList::Girl);
    }
    document.rules.genderBalance = false;
    document.lastModified = "2026-12-01";
    return document;
}

// The group draw runner's start window with scripted dialogs, a fixed date and seed, and
// a folder of its own.
class GroupRunner {
public:
    explicit GroupRunner(std::uint32_t seed = 77, GroupingBudgets budgets = {})
        : dates(CivilDate {2026, 12, 15})
        , services {{dialogs, modules, dates, RecordingPlayer::factory(sounds, 60000), dir.path(), dir.path(),
                     [seed] { return seed; }},
                    {},
                    budgets}
        , window(std::make_unique<GroupStartWindow>(services))
    {
        window->show();
    }

    // A copy of a file in the runner's folder, so that saves do not touch the original.
    QString copy(const QString& source, const QString& name)
    {
        const QString target = dir.filePath(name);
        QFile::remove(target);
        QFile::copy(source, target);
        QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }

    QString write(const GroupDrawDocument& document, const QString& name)
    {
        const QString path = dir.filePath(name);
        GroupDrawFile::save(QFile::encodeName(path).toStdString(), document, CivilDate {2026, 12, 1});
        return path;
    }

    // Opens the file by the open button, its dialog answering with the path.
    void open(const QString& path)
    {
        dialogs.queuePath(path);
        button("openFileButton")->click();
    }

    QPushButton* button(const char* name) const { return window->findChild<QPushButton*>(QLatin1String(name)); }

    template <typename T> T* child(const char* name) const { return window->findChild<T*>(QLatin1String(name)); }

    // Presses the start button and waits until the run is handed over, then goes back to
    // the start window as the stage's "시작 화면으로" does; false when the start stopped
    // short (a message, a refused question).
    bool startRun()
    {
        QPushButton* start = button("startButton");
        if (!start->isEnabled())
            return false;
        QSignalSpy prepared(window.get(), &GroupStartWindow::runPrepared);
        start->click();
        // The grouping comes back from its worker thread: the events run until the run is
        // handed over or the start button is back (a message, a refused question).
        while (prepared.isEmpty() && !start->isEnabled())
            QTest::qWait(5);
        if (prepared.isEmpty())
            return false;
        window->presentation()->stage()->donePanel()->startScreenButton()->click();
        return window->isVisible();
    }

    // The check's text once the check on its worker thread has answered.
    QString checkedText()
    {
        QLabel* label = child<QLabel>("checkLabel");
        while (label->text().contains(QStringLiteral("확인하는 중")))
            QTest::qWait(5);
        return label->text();
    }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    FixedDateSource dates;
    RecordingModuleStarter modules;
    QStringList sounds;
    GroupRunnerServices services;
    std::unique_ptr<GroupStartWindow> window;
};

// Each student's group index, for GroupingProblem::keeps.
inline std::vector<int> groupOf(const std::vector<std::vector<int>>& groups, int students)
{
    std::vector<int> of(static_cast<std::size_t>(students), -1);
    for (std::size_t g = 0; g < groups.size(); ++g)
        for (const int p : groups[g])
            of[static_cast<std::size_t>(p)] = static_cast<int>(g);
    return of;
}

} // namespace kelvora::test
