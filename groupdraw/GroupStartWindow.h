#pragma once

#include "groupdraw/GroupRun.h"
#include "groupdraw/GroupRunnerServices.h"
#include "groupdraw/engine/GroupStartSource.h"

#include "core/RunnerRandom.h"
#include "grouping/GroupingEngine.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kelvora {

class GroupComputation;
class GroupPresentation;
class GroupResultActions;
class GroupRulesChoice;
class GroupRunOptionsGroup;
class GroupSummaryGroup;
class RunnerSettingsPanel;

// The group draw start window ("모둠 정하기"): opens a group file, or another activity's file
// for its students alone, shows the summary, takes this run's mode, split, style, speed and
// rules, checks the rules on a worker thread while the teacher chooses, and on the start
// prepares the run (the grouping on a worker thread, the leaders, the order or the pick
// round) and hands it to the presentation.
class GroupStartWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int Width = 800;
    static constexpr int Height = 560;

    explicit GroupStartWindow(const GroupRunnerServices& services, QWidget* parent = nullptr);
    ~GroupStartWindow() override;

    // The file opened last, as read (with what its saves and picks wrote since).
    const GroupDrawDocument& loaded() const { return loaded_; }
    // The run handed to the presentation last; the presentation plays it in place.
    GroupRun& run() { return run_; }
    GroupResultActions* actions() const { return actions_; }
    GroupPresentation* presentation() const { return presentation_; }
    QString settingsFile() const;

public slots:
    void openFile();
    // What the open button does once its dialog named `path`.
    void openPath(const QString& path);
    void startEditor();
    void start();
    void clearPickRound();

signals:
    // The run is ready and held by run(); the presentation plays it from here.
    void runPrepared();
    // "종료", the editor was started, or the presentation ended the program.
    void quitRequested();

private:
    QWidget* createTopBar();
    QWidget* createFileGroup();
    QWidget* createBottomBar();

    void showLoaded();
    void scheduleCheck();
    void runCheck();
    void showCheck(const GroupingOutcome& outcome);
    GroupingProblem problem() const;
    int groupCount() const;

    void setBusy(bool busy, const QString& progress = {});
    void finishGrouping(const GroupingOutcome& outcome);
    void prepareRun(GroupRun::Mode mode);
    void startPresentation();
    void connectPresentation();
    void returnFromPresentation();
    void takeWrittenFile(const QString& path, const GroupDrawDocument& document);

    const GroupRunnerServices& services_;
    RunnerRandom random_;
    GroupDrawDocument loaded_;
    GroupStartSource::Kind kind_ = GroupStartSource::Kind::GroupFile;
    // Empty until a file opened.
    QString path_;
    GroupRun run_;
    bool checkAgain_ = false;

    QWidget* main_ = nullptr;
    QLineEdit* fileBox_ = nullptr;
    QPushButton* startButton_ = nullptr;
    QPushButton* clearPicks_ = nullptr;
    QLabel* progress_ = nullptr;
    GroupSummaryGroup* summary_ = nullptr;
    GroupRunOptionsGroup* options_ = nullptr;
    GroupRulesChoice* rules_ = nullptr;
    RunnerSettingsPanel* settings_ = nullptr;
    GroupComputation* check_ = nullptr;
    GroupComputation* grouping_ = nullptr;
    GroupResultActions* actions_ = nullptr;
    GroupPresentation* presentation_ = nullptr;
};

} // namespace kelvora
