#pragma once

#include "netballot_host/engine/HostVoteSession.h"
#include "netballot_host/web/WebLimits.h"
#include "ui/Dialogs.h"
#include "ui/SoundPlayer.h"

#include "core/DateSource.h"
#include "core/VoteDocument.h"
#include "core/VoteRevealTiming.h"

#include <QUrl>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace kelvora {

class HelpPanel;
class HostPresentation;
class MediaChoiceGroup;
class ModuleStarter;
class PageOpener;

// The services the host's windows use; the program passes real ones, tests stand-ins.
struct HostServices {
    Dialogs& dialogs;
    const DateSource& dates;
    ModuleStarter& starter;
    PageOpener& pages;
    SoundPlayerFactory sounds;
    // The result screen's intervals; tests pass shorter ones.
    VoteRevealTiming revealTiming = {};
    // How long the vote waits without a new vote before the teacher may end it.
    int quietMsBeforeEarlyEnd = HostVoteSession::QuietMsBeforeEarlyEnd;
    // How long and how much one browser connection may take; tests pass shorter times.
    WebLimits webLimits = {};
};

// Where the host finds things.
struct HostFolders {
    // Built-in media and the working directory of the vote editor.
    QString start;
    // The programs: the vote editor and the client the help panel points to.
    QString program;
    QUrl helpPage;
};

// The host's start window: the vote file, the expected students, the music, the port and
// the address shown to the students; "시작하기" starts the server and the presentation.
class HostStartWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int Width = 798;
    static constexpr int Height = 534;

    HostStartWindow(const HostServices& services, const HostFolders& folders, QWidget* parent = nullptr);
    ~HostStartWindow() override;

    // The presentation once "시작하기" succeeded; null before.
    HostPresentation* presentation() const { return presentation_; }

public slots:
    void openFile();
    // What the open button does once its dialog named `path`.
    void openPath(const QString& path);
    void startEditor();
    void startVote();

signals:
    // The program is to end: "종료", the editor was started, or the presentation closed.
    void quitRequested();

private:
    QWidget* createFileGroup();
    QWidget* createSummaryGroup();
    QWidget* createBasicGroup();
    QWidget* createAdvancedGroup();
    void showDocument(const QString& path);
    void showMessage(const QString& text, Dialogs::Icon icon);

    HostServices services_;
    HostFolders folders_;
    VoteDocument document_;
    HostPresentation* presentation_ = nullptr;

    QLineEdit* path_ = nullptr;
    QLabel* date_ = nullptr;
    QLineEdit* description_ = nullptr;
    QLabel* itemCount_ = nullptr;
    QSpinBox* students_ = nullptr;
    MediaChoiceGroup* music_ = nullptr;
    QCheckBox* soundsOff_ = nullptr;
    QCheckBox* roll_ = nullptr;
    QLineEdit* port_ = nullptr;
    QLineEdit* address_ = nullptr;
    QCheckBox* webJoin_ = nullptr;
    QLineEdit* webPort_ = nullptr;
    QPushButton* start_ = nullptr;
    HelpPanel* help_ = nullptr;
};

} // namespace kelvora
