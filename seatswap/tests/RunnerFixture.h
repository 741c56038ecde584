/*
 * Builds small seating documents and a ready start window, so that tests can drive the program by
 * clicking as a user would. classroom() turns pupils and seats into a document; Runner saves it in
 * a temporary folder, opens it and clicks on through the check panel to the presentation. The date
 * is fixed, dialogs are scripted, and sounds and program launches are recorded, so a test can read
 * afterwards what happened.
 */
#pragma once

#include "seatswap/CheckPanel.h"
#include "seatswap/PresentationWindow.h"
#include "seatswap/StartWindow.h"

#include "core/DateSource.h"
#include "core/SeatChangeFile.h"
#include "core/SeatScreenSettings.h"
#include "ui/MediaChoiceGroup.h"
#include "ui/PresentationDisplay.h"
#include "ui/ScriptedDialogs.h"
#include "ui/SeatSettingsPanel.h"
#include "ui/tests/RecordingPlayer.h"

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <initializer_list>

namespace kelvora::test {

// Holds one row of the student list without its position, which classroom() assigns by order,
// starting at 1. The gender is plain text, so a test can also pass a word the program does not
// accept.
struct Pupil {
    const char* number;
    const char* name;
    const char* gender;
    const char* note = "";
};

// A small class: students in list order, and seats given as (cell, seat gender, seated
// list position, fixed).
struct Seat {
    int cell;
    // 0 makes a boys' seat, 1 a girls' seat.
    int gender;
    // Counts from 1 as in the student list; 0 leaves the seat empty.
    int student = 0;
    bool fixed = false;
};

inline SeatChangeDocument classroom(std::initializer_list<Pupil> pupils, std::initializer_list<Seat> seats)
{
    SeatChangeDocument document;
    // Row 0 holds the header, hence the extra row. A pupil's row number then equals the list
    // position that seats and rules refer to.
    StudentList students(static_cast<int>(pupils.size()) + 1, StudentList::Columns);
    const auto header = StudentList::header();
    for (int column = 0; column < StudentList::Columns; ++column)
        students.setCell(0, column, header[static_cast<std::size_t>(column)]);
    int row = 1;
    for (const Pupil& pupil : pupils) {
        students.setCell(row, StudentList::Position, std::to_string(row));
        students.setCell(row, StudentList::Number, pupil.number);
        students.setCell(row, StudentList::Name, pupil.name);
        students.setCell(row, StudentList::Gender, pupil.gender);
        students.setCell(row, StudentList::Note, pupil.note);
        ++row;
    }
    document.students = students;
    document.grid = SeatGrid::newDocument(6, 3);
    for (const Seat& seat : seats) {
        // The cell indexes the grid's arrays directly, so it must lie inside the grid.
        const auto i = static_cast<std::size_t>(seat.cell);
        document.grid.active[i] = 1;
        document.grid.gender[i] = seat.gender;
        document.grid.student[i] = seat.student;
        document.grid.fixed[i] = seat.fixed ? 1 : 0;
    }
    document.lastModified = "2009-03-05";
    document.description = "3학년 2반";
    return document;
}

// Three boys and three girls on six seats of the front rows, everyone seated.
inline SeatChangeDocument smallClass()
{
    return classroom({{"1", "김민준", "남자", "반장"},
                      {"2", "이서연", "여자"},
                      {"3", "박도윤", "남자"},
                      {"4", "최지우", "여자", "12"},
                      {"5", "정하준", "남자"},
                      {"6", "강수아", "여자"}},
                     {{0, 0, 1}, {1, 1, 2}, {2, 0, 3}, {18, 1, 4}, {19, 0, 5}, {20, 1, 6}});
}

// One start window in a folder of its own, with scripted dialogs and recorded sounds.
class Runner {
public:
    explicit Runner(bool soundsOff = true, bool withMedia = false)
        : dates(CivilDate {2026, 12, 15})
        , window({dialogs, starter, dates, RecordingPlayer::factory(soundLog, 1200), dir.path(),
                  withMedia ? QStringLiteral(KELVORA_PROGRAM_DIR) : dir.path()})
    {
        SeatScreenSettings screen;
        screen.soundsOff = soundsOff;
        screen.windowMode = true;
        settings = screen;
        applyScreen();
        window.show();
    }

    // Changing the settings field alone does not reach the window; a test that edits it calls this
    // before starting.
    void applyScreen() { window.settingsPanel()->load(settings); }

    QString writeFile(const SeatChangeDocument& document, const char* name = "class.kvc")
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        SeatChangeFile::save(path.toStdString(), document, CivilDate {2009, 3, 5});
        return path;
    }

    QString open(const SeatChangeDocument& document)
    {
        // Uses the default name, so opening a second document replaces the first one's file.
        const QString path = writeFile(document);
        window.openPath(path);
        return path;
    }

    void check() { QTest::mouseClick(window.startButton(), Qt::LeftButton); }

    // Opens the check panel and presses "시작"; returns when the presentation shows.
    bool start()
    {
        check();
        QPushButton* go = window.checkPanel()->startButton();
        // Errors found by the check leave the button disabled; false then comes back at once, with
        // the check panel still open.
        if (!go->isEnabled())
            return false;
        QTest::mouseClick(go, Qt::LeftButton);
        return QTest::qWaitFor([this] { return window.display()->isVisible(); }, 10000);
    }

    PresentationWindow& stage() { return *window.presentation(); }
    bool waitForCompletion(int ms = 30000)
    {
        return QTest::qWaitFor([this] { return stage().completionPanel()->isVisible(); }, ms);
    }

    QPushButton* button(QWidget* in, const QString& caption)
    {
        // Searches nested and hidden buttons too and takes the first exact match. A missing
        // caption aborts the test program, so callers can use the result without a null check.
        for (QPushButton* candidate : in->findChildren<QPushButton*>())
            if (candidate->text() == caption)
                return candidate;
        qFatal("no button %s", qPrintable(caption));
    }

    class Starter : public ModuleStarter {
    public:
        bool start(const QString& programPath, const QString&) override
        {
            // Records the attempt before answering, so refused launches are listed as well.
            started << programPath;
            return succeeds;
        }
        QStringList started;
        bool succeeds = true;
    };

    // Members are built in this order and destroyed in reverse. The window is given the folder and
    // the helpers below, so it has to stay last: built after them, gone before them.
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    FixedDateSource dates;
    Starter starter;
    QStringList soundLog;
    SeatScreenSettings settings;
    StartWindow window;
};

} // namespace kelvora::test
