#pragma once

#include "seating/OpenedSeatFile.h"
#include "seatswap/SeatSearchTask.h"

#include "core/DateSource.h"
#include "core/RunnerRandom.h"
#include "ui/Dialogs.h"
#include "ui/ModuleStarter.h"
#include "ui/RunnerServices.h"

#include <QTimer>
#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kelvora {

class CheckPanel;
class FileSummaryGroup;
class PresentationDisplay;
class PresentationWindow;
class RunRulesGroup;
class SeatSettingsPanel;
class SeatingSettingsGroup;

// "Kelvora 자리바꾸기 시작": opens a seat change file, shows its summary and the run's
// settings, checks it and starts the presentation; or starts the seat change editor.
class StartWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int Version = 208;
    static constexpr int StartDelayMs = 800;

    // The settings and built-in media are found in the services' program folder.
    explicit StartWindow(const RunnerServices& services, QWidget* parent = nullptr);
    ~StartWindow() override;

    // "찾아보기" without its dialog.
    void openPath(const QString& path);

    const OpenedSeatFile& opened() const { return opened_; }
    RunnerRandom& random() { return random_; }
    PresentationWindow* presentation() const { return presentation_; }
    PresentationDisplay* display() const { return display_.get(); }
    QWidget* mainPanel() const { return mainPanel_; }
    CheckPanel* checkPanel() const { return check_; }
    QWidget* loadingPanel() const { return loading_; }
    SeatSettingsPanel* settingsPanel() const { return settingsPanel_; }
    SeatingSettingsGroup* runSettings() const { return runSettings_; }
    RunRulesGroup* runRules() const { return runRules_; }
    FileSummaryGroup* summary() const { return summary_; }
    QLineEdit* pathBox() const { return path_; }
    QPushButton* startButton() const { return startButton_; }
    bool searching() const { return search_.running(); }

signals:
    // "종료", closing the window or a started editor: the program ends.
    void quitRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildOpenGroup();
    void openFile();
    void showOpened(const SeatChangeFile::ReadResult& result);
    void startEditor();
    void runCheck();
    void closeCheck();
    void startPressed();
    void startTick();
    void searchFinished(const SeatDraw::Outcome& outcome);
    // The message names the seating rule that leaves no seating, when one does.
    void engineFailed(const SeatDraw::Outcome& outcome);
    // The opened file's seating rules as this run applies them.
    SeatingRuleList appliedRules(const SeatingSettings& settings) const;
    void present();
    void returned();
    SeatChangeDocument documentToSave() const;

    Dialogs& dialogs_;
    const DateSource& dates_;
    ModuleStarter& starter_;
    QString programFolder_;
    RunnerRandom random_;
    OpenedSeatFile opened_;
    QTimer startTimer_;
    SeatSearchTask search_;

    QWidget* mainPanel_;
    QLineEdit* path_;
    QPushButton* startButton_;
    SeatingSettingsGroup* runSettings_;
    RunRulesGroup* runRules_;
    FileSummaryGroup* summary_;
    CheckPanel* check_;
    QWidget* loading_;
    SeatSettingsPanel* settingsPanel_;
    PresentationWindow* presentation_;
    std::unique_ptr<PresentationDisplay> display_;
};

} // namespace kelvora
