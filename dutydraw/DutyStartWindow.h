#pragma once

#include "dutydraw/DutyRun.h"
#include "dutydraw/DutyRunnerServices.h"

#include "core/RunnerRandom.h"

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace kelvora {

class DutyPresentation;
class DutyRunOptionsGroup;
class DutySummaryGroup;
class LoadingPanel;
class RunnerSettingsPanel;
class StartCheckPanel;

// The duty draw start window (772 by 472): opens a duty draw file and shows its summary,
// takes this run's options, checks before the start and hands over to the presentation,
// which gives the window back when the teacher returns.
class DutyStartWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int Width = 772;
    static constexpr int Height = 472;

    explicit DutyStartWindow(const DutyRunnerServices& services, QWidget* parent = nullptr);
    ~DutyStartWindow() override;

    // The data of the file opened last, as read.
    const DutyDrawDocument& loaded() const { return loaded_; }
    DutyPresentation* presentation() const { return presentation_; }
    QString settingsFile() const;

public slots:
    void openFile();
    // What the open button does once its dialog named `path`.
    void openPath(const QString& path);
    void startEditor();
    void runCheck();

signals:
    // "종료", the editor was started, or the presentation ended the program.
    void quitRequested();

private:
    QWidget* createTopBar();
    QWidget* createFileGroup();
    void createOverlays();
    void setMainEnabled(bool enabled);

    void closeCheck();
    void startLoading();
    void launch();
    void returnFromPresentation();

    const DutyRunnerServices& services_;
    RunnerRandom random_;
    DutyDrawDocument loaded_;

    QWidget* main_ = nullptr;
    QLineEdit* fileBox_ = nullptr;
    QPushButton* startButton_ = nullptr;
    DutyRunOptionsGroup* options_ = nullptr;
    DutySummaryGroup* summary_ = nullptr;
    RunnerSettingsPanel* settings_ = nullptr;
    StartCheckPanel* check_ = nullptr;
    LoadingPanel* loading_ = nullptr;
    DutyPresentation* presentation_ = nullptr;
};

} // namespace kelvora
