/*
 * Runs the start window: open a file, choose options and rules, see whether the rules can be kept,
 * and start the draw. An opened document is held in loaded_, while the option and rule widgets
 * hold the choices made on top of it. Changes there lead to a check whose outcome arrives by
 * callback. Starting builds run_ from loaded_ and the widgets, after a search for groups if the
 * mode needs one, and hands it to the presentation while this window hides. A file written on the
 * way flows back into loaded_ and run_ through takeWrittenFile.
 */
#include "groupdraw/GroupStartWindow.h"

#include "groupdraw/GroupComputation.h"
#include "groupdraw/GroupDrawTexts.h"
#include "groupdraw/GroupPresentation.h"
#include "groupdraw/GroupResultActions.h"
#include "groupdraw/GroupRulesChoice.h"
#include "groupdraw/GroupRunOptionsGroup.h"
#include "groupdraw/GroupStage.h"
#include "groupdraw/GroupSummaryGroup.h"
#include "groupdraw/engine/GroupRunPreparation.h"
#include "grouping/GroupRuleName.h"

#include "core/GroupDrawFile.h"
#include "core/SaveResult.h"
#include "ui/BuiltInMedia.h"
#include "ui/FileRequests.h"
#include "ui/GuiTools.h"
#include "ui/ModuleStarter.h"
#include "ui/PresentationDisplay.h"
#include "ui/RunnerFileGroup.h"
#include "ui/RunnerSettingsPanel.h"
#include "ui/RunnerTitleBar.h"
#include "ui/SettingsLocation.h"
#include "ui/StageScreenPicker.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvora {
namespace {

// Joins the rule names, each in quotes, for use inside a message. The memory length is passed on
// because groupRuleName takes it to build the name.
QString ruleList(const std::vector<GroupRule>& rules, int memoryLength)
{
    QStringList names;
    for (const GroupRule rule : rules)
        names << QStringLiteral("\"%1\"").arg(QString::fromStdString(groupRuleName(rule, memoryLength)));
    return names.join(QStringLiteral(", "));
}

// True when dropping NoRepeats alone would help and a grouping with the fewest repeats was found.
// Callers rely on the second part: they read fewestRepeats without testing it again.
bool onlyRepeatsBlock(const GroupingOutcome& outcome)
{
    return outcome.toDrop == std::vector<GroupRule> {GroupRule::NoRepeats} && outcome.fewestRepeats.has_value();
}

} // namespace

GroupStartWindow::GroupStartWindow(const GroupRunnerServices& services, QWidget* parent)
    : QWidget(parent)
    , services_(services)
    , random_(services.seed())
{
    setWindowTitle(gui::fromUtf8(groupDrawTexts::StartWindowTitle));
    setFixedSize(Width, Height);

    // Everything but the settings panel lives in main_, so disabling this one widget blocks the
    // whole form while groups are being searched.
    main_ = new QWidget(this);
    main_->setGeometry(0, 0, Width, Height);
    summary_ = new GroupSummaryGroup(main_);
    options_ = new GroupRunOptionsGroup(main_);
    rules_ = new GroupRulesChoice(main_);
    // Two separate computations: check_ feeds the message about the rules and grouping_ finds the
    // groups of a run. Starting therefore doesn't have to wait for a check that is still running.
    check_ = new GroupComputation(services_.budgets, this);
    grouping_ = new GroupComputation(services_.budgets, this);
    actions_ = new GroupResultActions(services.dialogs, services.dates, this, this);

    auto* left = new QVBoxLayout;
    left->addWidget(createFileGroup());
    left->addWidget(summary_, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(options_);
    right->addWidget(rules_, 1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto* layout = new QVBoxLayout(main_);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->addWidget(createTopBar());
    layout->addLayout(columns, 1);
    layout->addWidget(createBottomBar());

    // A child of the window itself, not of main_: it lies over the form at a fixed position,
    // outside the layouts, and isn't disabled with it.
    settings_ = new RunnerSettingsPanel(gui::fromUtf8(groupDrawTexts::SettingsTitle), this);
    settings_->setObjectName(QStringLiteral("settingsPanel"));
    settings_->setSettingsFile(settingsFile());
    settings_->load(RunnerSettings::load(gui::localPath(settingsFile())));
    // The choice of stage screen has a file of its own, apart from the module's settings, and is
    // loaded separately.
    settings_->stageScreen()->setSettingsFile(SettingsLocation::stageScreenFile(services_.startFolder));
    settings_->stageScreen()->load();
    settings_->move(12, 44);
    settings_->hide();

    // These three inputs change the answer of the check: the mode decides whether one is needed at
    // all, the split gives the number of groups, and the rules limit them.
    connect(options_, &GroupRunOptionsGroup::modeChanged, this, &GroupStartWindow::scheduleCheck);
    connect(options_, &GroupRunOptionsGroup::splitChanged, this, &GroupStartWindow::scheduleCheck);
    connect(rules_, &GroupRulesChoice::changed, this, &GroupStartWindow::scheduleCheck);
    connect(actions_, &GroupResultActions::fileWritten, this, &GroupStartWindow::takeWrittenFile);
    // Must follow the creation of the settings panel, because the presentation is given the
    // panel's stage screen file.
    connectPresentation();
    gui::centreOnScreen(*this);
}

GroupStartWindow::~GroupStartWindow() = default;

QString GroupStartWindow::settingsFile() const
{
    return SettingsLocation::filePath(services_.startFolder, groupDrawTexts::SettingsFileName);
}

QWidget* GroupStartWindow::createTopBar()
{
    auto* bar = new RunnerTitleBar(
        QStringLiteral("Kelvora 2 모둠 정하기 모듈 v ") + gui::fromUtf8(groupDrawTexts::Version), main_);
    // Raised as well as shown, so that it comes out on top of main_.
    connect(bar, &RunnerTitleBar::settingsRequested, this, [this] {
        settings_->show();
        settings_->raise();
    });
    connect(bar, &RunnerTitleBar::quitRequested, this, &GroupStartWindow::quitRequested);
    return bar;
}

QWidget* GroupStartWindow::createFileGroup()
{
    auto* group = new RunnerFileGroup(QStringLiteral("Kelvora 모둠 정하기 파일 열기"), QStringLiteral("모둠 정하기 편집기 실행"),
                                      QStringLiteral("학생 명단(.kvl)이나 다른 활동 파일을 열면 규칙 없이 학생 명단만으로 시작합니다."), main_);
    // The path box belongs to the file group; the pointer is kept so that openPath and
    // takeWrittenFile can show the current path.
    fileBox_ = group->pathBox();
    connect(group, &RunnerFileGroup::openRequested, this, &GroupStartWindow::openFile);
    connect(group, &RunnerFileGroup::editorRequested, this, &GroupStartWindow::startEditor);
    return group;
}

QWidget* GroupStartWindow::createBottomBar()
{
    auto* bar = new QWidget(main_);
    clearPicks_ = new QPushButton(QStringLiteral("뽑기 기록 지우기"), bar);
    clearPicks_->setObjectName(QStringLiteral("clearPicksButton"));
    // Stays disabled until a file with recorded picks is open. The start button below likewise
    // waits for a file with students.
    clearPicks_->setEnabled(false);
    progress_ = gui::plainLabel(QString(), bar);
    progress_->setObjectName(QStringLiteral("progressLabel"));
    startButton_ = new QPushButton(QStringLiteral("시작하기!"), bar);
    startButton_->setObjectName(QStringLiteral("startButton"));
    startButton_->setMinimumSize(200, 40);
    startButton_->setEnabled(false);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(clearPicks_);
    layout->addWidget(progress_, 1);
    layout->addWidget(startButton_);
    connect(clearPicks_, &QPushButton::clicked, this, &GroupStartWindow::clearPickRound);
    connect(startButton_, &QPushButton::clicked, this, &GroupStartWindow::start);
    return bar;
}

void GroupStartWindow::openFile()
{
    const QString path = services_.dialogs.openFile(this, fileRequests::toOpen(GroupStartSource::Filter, "kvg"));
    if (!path.isEmpty())
        openPath(path);
}

// Messages are shown whether or not the file opened: as warnings if it did, as errors if it did
// not. The members change only after a successful read, so path_, kind_ and loaded_ stay in
// agreement.
void GroupStartWindow::openPath(const QString& path)
{
    auto opened = GroupStartSource::open(gui::localPath(path));
    for (const std::string& message : opened.messages)
        services_.dialogs.message(this, gui::fromUtf8(groupDrawTexts::Caption), QString::fromStdString(message),
                                  opened.opened ? Dialogs::Icon::Warning : Dialogs::Icon::Error);
    // A file that could not be read leaves the file opened before, as the other runners do.
    if (!opened.opened)
        return;
    loaded_ = std::move(opened.document);
    kind_ = opened.kind;
    path_ = path;
    fileBox_->setText(path);
    // Puts the cursor at the front so that a long path shows its beginning.
    fileBox_->setCursorPosition(0);
    showLoaded();
}

// Brings the widgets in line with loaded_. The options and rules are filled before the check is
// scheduled, because the check reads the mode, the split and the enabled rules from them and not
// from the document.
void GroupStartWindow::showLoaded()
{
    const auto present = GroupRunPreparation::presentRules(loaded_);
    summary_->showDocument(loaded_, kind_, static_cast<int>(present.size()));
    options_->showSettings(loaded_.settings);
    rules_->showRules(present, loaded_.rules.memoryLength);
    // Clearing the picks writes to the open file, so it is offered for a group file that has some.
    clearPicks_->setEnabled(kind_ == GroupStartSource::Kind::GroupFile && !loaded_.picked.empty());
    startButton_->setEnabled(loaded_.students.studentCount() > 0);
    scheduleCheck();
}

// Worked out from the split on screen at each call, so the check, its message and the search
// follow the current choice. The loaded settings are only the base passed to split.
int GroupStartWindow::groupCount() const
{
    return options_->split(loaded_.settings).groupsFor(loaded_.students.studentCount());
}

// Students, rules and history come from the document, the number of groups and the enabled rules
// from the screen. The check and the real search both use it, so they are given the same question
// for the same choices.
GroupingProblem GroupStartWindow::problem() const
{
    return GroupingProblem::fromDocument(loaded_.students, loaded_.rules, loaded_.history, groupCount(),
                                         rules_->enabled());
}

// Shows at once what needs no search and starts a check for Groups mode. It can be called after
// any change; before a file is opened it does nothing.
void GroupStartWindow::scheduleCheck()
{
    if (path_.isEmpty())
        return;
    const int students = loaded_.students.studentCount();
    if (students == 0) {
        rules_->showCheck(QStringLiteral("학생이 없습니다. 학생이 있는 파일을 열어 주세요."), false);
        return;
    }
    // A speaking order or a pick has no groups to divide, so the rules play no part and a message
    // is enough.
    switch (options_->mode()) {
    case GroupRun::Mode::SpeakingOrder:
        rules_->showCheck(QStringLiteral("학생 %1명 모두의 발표 순서를 정합니다.").arg(students), true);
        return;
    case GroupRun::Mode::PickOne:
        rules_->showCheck(QStringLiteral("이번 뽑기: %1명 중 %2명 뽑음. 아직 안 뽑힌 학생 중에서 뽑습니다.")
                              .arg(students)
                              .arg(loaded_.picked.size()),
                          true);
        return;
    case GroupRun::Mode::Groups:
        break;
    }
    // One check at a time: a change while one runs checks again once it ends.
    if (check_->isRunning()) {
        // Several changes during one check leave a single flag, and so lead to one further check
        // with the latest choices.
        checkAgain_ = true;
        return;
    }
    runCheck();
}

void GroupStartWindow::runCheck()
{
    rules_->showCheck(QStringLiteral("규칙을 지킬 수 있는지 확인하는 중입니다…"), true);
    // The check draws from a copy: only the start's grouping moves the runner's generator.
    check_->start(problem(), random_, [this](const GroupingOutcome& outcome, RunnerRandom) {
        // The inputs changed while this check ran, so its outcome is dropped. The flag is cleared
        // first, because scheduleCheck may need to set it again.
        if (checkAgain_) {
            checkAgain_ = false;
            scheduleCheck();
            return;
        }
        // The mode may have changed during the check. scheduleCheck has then already shown that
        // mode's message, which this outcome must not replace.
        if (options_->mode() == GroupRun::Mode::Groups)
            showCheck(outcome);
    });
}

// Only words the outcome; nothing is decided here. finishGrouping goes through the same cases when
// the draw is started and acts on them.
void GroupStartWindow::showCheck(const GroupingOutcome& outcome)
{
    switch (outcome.status) {
    case GroupSearch::Status::Found:
        rules_->showCheck(QStringLiteral("%1모둠으로 켜 둔 규칙을 모두 지킬 수 있습니다.").arg(groupCount()), true);
        return;
    case GroupSearch::Status::Undecided:
        rules_->showCheck(QStringLiteral("규칙을 모두 지킬 수 있는지 판단하지 못했습니다. 시작하면 다시 찾아봅니다."),
                          false);
        return;
    case GroupSearch::Status::None:
        break;
    }
    // Tested before the general case: here toDrop isn't empty either, so the other order would ask
    // to switch off the rule without mentioning the grouping with the fewest repeats.
    if (onlyRepeatsBlock(outcome))
        rules_->showCheck(QStringLiteral("지난 모둠과 겹치지 않게는 나눌 수 없습니다. 시작하면 겹치는 짝이 가장 적은 "
                                         "모둠(%1쌍)으로 할지 묻습니다.")
                              .arg(outcome.fewestRepeats->repeats),
                          false);
    else if (!outcome.toDrop.empty())
        rules_->showCheck(
            QStringLiteral("규칙을 모두 지킬 수는 없습니다. 이번에 끌 규칙: %1").arg(ruleList(outcome.toDrop, loaded_.rules.memoryLength)), false);
    else
        rules_->showCheck(QStringLiteral("이 모둠 수로는 모둠을 나눌 수 없습니다. 모둠 수나 인원을 바꿔 주세요."),
                          false);
}

// Disabling main_ also disables the start button, so a second search can't be started from it. An
// empty progress text clears the label.
void GroupStartWindow::setBusy(bool busy, const QString& progress)
{
    main_->setEnabled(!busy);
    progress_->setText(progress);
}

void GroupStartWindow::start()
{
    // The same conditions as for the start button, tested again because this can be reached
    // without relying on the button's state.
    if (path_.isEmpty() || loaded_.students.studentCount() == 0)
        return;
    const GroupRun::Mode mode = options_->mode();
    // Without groups there is nothing to search for, so the run is prepared and shown straight
    // away.
    if (mode != GroupRun::Mode::Groups) {
        prepareRun(mode);
        startPresentation();
        return;
    }
    setBusy(true, QStringLiteral("모둠을 나누는 중입니다…"));
    // The outcome comes through the callback, with the generator as the search left it. It is
    // stored even if no groups were found, so the next start doesn't draw the same numbers again,
    // and it must be stored before finishGrouping, which draws from random_ in setGroups.
    grouping_->start(problem(), random_, [this](const GroupingOutcome& outcome, RunnerRandom random) {
        random_ = random;
        setBusy(false);
        finishGrouping(outcome);
    });
}

// Starts the presentation if there are groups to show, either found within the rules or accepted
// with repeats. Each other case tells the user why and returns with the window as it was, so the
// choices can be changed and the draw started again.
void GroupStartWindow::finishGrouping(const GroupingOutcome& outcome)
{
    const QString caption = gui::fromUtf8(groupDrawTexts::Caption);
    std::vector<std::vector<int>> groups;
    if (outcome.status == GroupSearch::Status::Found) {
        groups = outcome.groups;
    } else if (outcome.status == GroupSearch::Status::Undecided) {
        services_.dialogs.message(this, caption,
                                  QStringLiteral("정해진 시간 안에 규칙을 모두 지키는 모둠을 찾지 못했습니다.\n"
                                                 "규칙을 하나 끄고 다시 시작해 주세요."),
                                  Dialogs::Icon::Warning);
        return;
    } else if (onlyRepeatsBlock(outcome)) {
        // The one conflict that can be settled on the spot: a grouping with the fewest repeated
        // pairs is already at hand, so the user is asked instead of being sent back to the rules.
        const auto answer = services_.dialogs.message(
            this, caption,
            QStringLiteral("지난 %1번의 모둠과 겹치지 않게는 나눌 수 없습니다.\n"
                           "겹치는 짝이 %2쌍인 모둠으로 계속하시겠습니까?")
                .arg(loaded_.rules.memoryLength)
                .arg(outcome.fewestRepeats->repeats),
            Dialogs::Icon::Question, Dialogs::Buttons::YesNo);
        // Any answer but Yes, not just No, cancels the start.
        if (answer != Dialogs::Answer::Yes)
            return;
        groups = outcome.fewestRepeats->groups;
    } else if (!outcome.toDrop.empty()) {
        services_.dialogs.message(this, caption,
                                  QStringLiteral("규칙을 모두 지키는 모둠을 만들 수 없습니다.\n"
                                                 "이번 실행에서 끌 규칙: %1")
                                      .arg(ruleList(outcome.toDrop, loaded_.rules.memoryLength)),
                                  Dialogs::Icon::Warning);
        return;
    } else {
        services_.dialogs.message(
            this, caption, QStringLiteral("이 모둠 수로는 모둠을 나눌 수 없습니다.\n모둠 수나 인원을 바꿔 주세요."),
            Dialogs::Icon::Warning);
        return;
    }
    // prepareRun replaces run_ with a fresh one, so the groups must be set after it or they would
    // be lost.
    prepareRun(GroupRun::Mode::Groups);
    GroupRunPreparation::setGroups(run_, groups, random_);
    startPresentation();
}

void GroupStartWindow::prepareRun(GroupRun::Mode mode)
{
    // Starts from an empty run, so no groups, order or path from the last one remain.
    run_ = GroupRun {};
    run_.mode = mode;
    // A copy: changes to the run's document don't reach loaded_ until takeWrittenFile brings a
    // written document back.
    run_.document = loaded_;
    // Left empty when the students came from another kind of file, as that is no group file to
    // write to. takeWrittenFile fills it in once one has been written.
    run_.path = kind_ == GroupStartSource::Kind::GroupFile ? gui::localPath(path_) : std::string();
    run_.style = options_->style();
    run_.speed = options_->speed();
    run_.settings = settings_->settings();
    // Groups mode has no branch here because its groups come from the search and are set by
    // finishGrouping.
    if (mode == GroupRun::Mode::SpeakingOrder)
        GroupRunPreparation::setSpeakingOrder(run_, random_);
    else if (mode == GroupRun::Mode::PickOne)
        GroupRunPreparation::setPickRound(run_);
}

void GroupStartWindow::connectPresentation()
{
    presentation_ = new GroupPresentation(services_, random_, this);
    presentation_->display()->setTeacherWindow(this);
    // The same file the settings panel uses, so both work with one stored choice of screen.
    presentation_->display()->setScreenSettingFile(settings_->stageScreen()->settingsFile());
    // The handlers read run_ when the signal arrives, not when it is connected, so these
    // connections are made once and serve every later run.
    connect(presentation_, &GroupPresentation::saveRequested, this, [this] { actions_->save(run_); });
    connect(presentation_, &GroupPresentation::printRequested, this, [this] { actions_->print(run_); });
    connect(presentation_, &GroupPresentation::csvRequested, this, [this] { actions_->exportCsv(run_); });
    connect(presentation_, &GroupPresentation::pictureRequested, this,
            [this] { actions_->savePicture(presentation_->stage()); });
    // Every pick, and the start of a new round, is in the file before the next pick.
    connect(presentation_, &GroupPresentation::picked, this, [this] { actions_->keepPickRound(run_); });
    connect(presentation_, &GroupPresentation::pickRoundRestarted, this, [this] { actions_->keepPickRound(run_); });
    connect(presentation_, &GroupPresentation::returnedToStart, this, &GroupStartWindow::returnFromPresentation);
    connect(presentation_, &GroupPresentation::quitRequested, this, &GroupStartWindow::quitRequested);
}

// Expects run_ to be complete. The actions are reset for the new run before the presentation can
// ask for any of them.
void GroupStartWindow::startPresentation()
{
    actions_->beginRun();
    // Dialogs must belong to the display from here on, since this window is hidden during the
    // presentation. returnFromPresentation turns this round.
    actions_->setDialogParent(presentation_->display());
    emit runPrepared();
    presentation_->start(run_);
    hide();
}

void GroupStartWindow::returnFromPresentation()
{
    actions_->setDialogParent(this);
    show();
}

// Called after each write, by the result actions or by clearPickRound. loaded_ and run_ are
// updated together, so the next start and the next save both work from what is now in the file.
void GroupStartWindow::takeWrittenFile(const QString& path, const GroupDrawDocument& document)
{
    // A save from another file's students made a group file: from now on it is the one open.
    loaded_ = document;
    kind_ = GroupStartSource::Kind::GroupFile;
    path_ = path;
    run_.path = gui::localPath(path);
    run_.document = document;
    fileBox_->setText(path);
    fileBox_->setCursorPosition(0);
    // Unlike showLoaded, this refreshes the summary and the clear button but not the options and
    // rules, so choices made on screen for the next run survive a save.
    const auto present = GroupRunPreparation::presentRules(loaded_);
    summary_->showDocument(loaded_, kind_, static_cast<int>(present.size()));
    clearPicks_->setEnabled(!loaded_.picked.empty());
}

void GroupStartWindow::clearPickRound()
{
    // Needs a group file to write to and picks to remove, the same conditions that enable the
    // button.
    if (kind_ != GroupStartSource::Kind::GroupFile || loaded_.picked.empty())
        return;
    const QString caption = gui::fromUtf8(groupDrawTexts::Caption);
    const auto answer = services_.dialogs.message(
        this, caption,
        QStringLiteral("한 명 뽑기 기록(%1명)을 지우고 처음부터 다시 뽑으시겠습니까?").arg(loaded_.picked.size()),
        Dialogs::Icon::Question, Dialogs::Buttons::YesNo);
    if (answer != Dialogs::Answer::Yes)
        return;
    // The picks are removed from a copy. If saving fails, loaded_ still matches the file and the
    // record isn't lost.
    GroupDrawDocument cleared = loaded_;
    cleared.picked.clear();
    cleared.lastModified = services_.dates.today().stored();
    const SaveResult result = GroupDrawFile::save(gui::localPath(path_), cleared, services_.dates.today());
    if (!result) {
        services_.dialogs.message(this, caption, QString::fromStdString(result.message), Dialogs::Icon::Error);
        return;
    }
    takeWrittenFile(path_, cleared);
    // The message for picking one student includes the number already picked, which has just
    // dropped to 0.
    scheduleCheck();
}

void GroupStartWindow::startEditor()
{
    const QString program = BuiltInMedia::join(services_.programFolder, gui::fromUtf8(groupDrawTexts::EditorProgram));
    // The runner asks to quit only once the editor has started; if that fails, the window stays
    // open and shows the reason.
    if (services_.modules.start(program, services_.startFolder)) {
        emit quitRequested();
        return;
    }
    services_.dialogs.message(this, gui::fromUtf8(groupDrawTexts::Caption), ModuleStarter::failureText(program),
                              Dialogs::Icon::Error);
}

} // namespace kelvora
