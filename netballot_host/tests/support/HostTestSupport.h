#pragma once

#include "netballot_host/HostPresentation.h"
#include "netballot_host/HostStartWindow.h"
#include "netballot_host/PresentationStage.h"
#include "netballot_host/StatusPanel.h"
#include "ui/ModuleStarter.h"
#include "ui/PageOpener.h"
#include "ui/ScriptedDialogs.h"
#include "ui/tests/RecordingPlayer.h"
#include "ui/tests/support/RecordingModuleStarter.h"
#include "ui/tests/support/RecordingPageOpener.h"

#include "core/VoteFile.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

namespace kelvora::test {

// A port no one listens on right now, chosen by the system.
inline quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// A student PC as the host sees it: a plain socket that keeps everything it receives.
class TestPeer {
public:
    explicit TestPeer(quint16 port)
    {
        QObject::connect(&socket, &QTcpSocket::readyRead, [this] { received += socket.readAll(); });
        socket.connectToHost(QHostAddress::LocalHost, port);
    }
    void send(const QByteArray& bytes)
    {
        socket.write(bytes);
        socket.flush();
    }
    bool connected() const { return socket.state() == QAbstractSocket::ConnectedState; }

    QTcpSocket socket;
    QByteArray received;
};

// Two vote items: 소풍 장소 with 바다, 산, 공원 and 간식 with 과자, 과일.
inline VoteList picnicVote()
{
    VoteList votes;
    votes.count = 2;
    votes.items[0].question = "소풍 장소";
    votes.items[0].answerCount = 3;
    votes.items[0].answers[0] = "바다";
    votes.items[0].answers[1] = "산";
    votes.items[0].answers[2] = "공원";
    votes.items[1].question = "간식";
    votes.items[1].answerCount = 2;
    votes.items[1].answers[0] = "과자";
    votes.items[1].answers[1] = "과일";
    return votes;
}

// A class of four for a vote of one student, one vote.
inline StudentList smallClass()
{
    const std::vector<std::pair<std::string, std::string>> students = {
        {"1", "김가나"}, {"2", "이다라"}, {"3", "박마바"}, {"4", "최사아"}};
    StudentList list(static_cast<int>(students.size()) + 1, StudentList::Columns);
    const auto head = StudentList::header();
    for (int column = 0; column < StudentList::Columns; ++column)
        list.setCell(0, column, head[static_cast<std::size_t>(column)]);
    for (std::size_t i = 0; i < students.size(); ++i) {
        list.setCell(static_cast<int>(i) + 1, StudentList::Number, students[i].first);
        list.setCell(static_cast<int>(i) + 1, StudentList::Name, students[i].second);
    }
    return list;
}

// The host's start window with scripted dialogs and recording stand-ins.
class HostFixture {
public:
    // quietMsBeforeEarlyEnd: how long the vote waits for a new vote before the teacher may
    // end it; webLimits: what one browser connection may take.
    explicit HostFixture(int quietMsBeforeEarlyEnd = HostVoteSession::QuietMsBeforeEarlyEnd,
                         const WebLimits& webLimits = {})
        : dates(CivilDate {2026, 12, 15})
        , window({{dialogs, starter, dates, RecordingPlayer::factory(soundLog, 1000), dir.path(), dir.path()},
                  pages,
                  QUrl(QStringLiteral("http://site.invalid/kelvora2/help")),
                  VoteRevealTiming().dividedBy(10),
                  quietMsBeforeEarlyEnd,
                  webLimits})
    {
        window.show();
    }

    template <typename T = QWidget> T* child(const char* name) const
    {
        auto* found = window.findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }

    // students: the file's class list; the editor's blank one by default, which holds no roll.
    QString writeVote(const VoteList& votes, const char* name = "vote.kve",
                      const StudentList& students = StudentList::newDocument())
    {
        VoteDocument document;
        document.votes = votes;
        document.students = students;
        document.description = "소풍 투표";
        const QString path = dir.filePath(QString::fromLatin1(name));
        const SaveResult saved = VoteFile::save(QFile::encodeName(path).toStdString(), document,
                                                CivilDate {2026, 3, 5});
        if (!saved)
            qWarning("vote not written: %s", saved.message.c_str());
        return path;
    }

    void open(const QString& path)
    {
        dialogs.queuePath(path);
        child<QPushButton>("openFileButton")->click();
    }

    // Opens the vote, sets the students and a free port and presses "시작하기".
    HostPresentation* start(int students, const VoteList& votes = picnicVote(),
                            const StudentList& classList = StudentList::newDocument())
    {
        open(writeVote(votes, "vote.kve", classList));
        child<QSpinBox>("studentsBox")->setValue(students);
        child<QLineEdit>("portBox")->setText(QString::number(freePort()));
        child<QLineEdit>("webPortBox")->setText(QString::number(freePort()));
        child<QCheckBox>("soundsOffBox")->setChecked(true);
        child<QPushButton>("startButton")->click();
        if (!window.presentation())
            qWarning("not started: %s", qPrintable(dialogs.messages().join(QLatin1Char('|'))));
        return window.presentation();
    }

    QPushButton* next() const { return window.presentation()->stageWidget()->status()->nextButton(); }
    QString log() const { return window.presentation()->stageWidget()->status()->logView()->toPlainText(); }

    // Connects n peers and waits until the host counts them.
    std::vector<std::unique_ptr<TestPeer>> connectPeers(int n)
    {
        std::vector<std::unique_ptr<TestPeer>> peers;
        const int before = window.presentation()->session().connectedCount();
        for (int i = 0; i < n; ++i)
            peers.push_back(std::make_unique<TestPeer>(window.presentation()->port()));
        waitFor([&] { return window.presentation()->session().connectedCount() == before + n; });
        return peers;
    }

    static bool waitFor(const std::function<bool()>& done, int timeoutMs = 10000)
    {
        return QTest::qWaitFor(done, timeoutMs);
    }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    FixedDateSource dates;
    RecordingModuleStarter starter;
    RecordingPageOpener pages;
    QStringList soundLog;
    HostStartWindow window;
};

} // namespace kelvora::test
