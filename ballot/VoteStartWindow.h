#pragma once

#include "ballot/VoteRunnerServices.h"

#include "core/RunnerRandom.h"
#include "core/RunnerSettings.h"
#include "core/VoteDocument.h"

#include <QTimer>
#include <QWidget>

#include <memory>

class QGridLayout;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;

namespace kelvora {

class LoadingPanel;
class MediaChoiceGroup;
class PresentationDisplay;
class RunnerSettingsPanel;
class VotePresentation;

// The vote runner's start window: opens a vote file and sums it up, offers the music
// choice and the settings, starts the vote editor, and on "투표 시작!" checks the file and
// the music, shows the loading panel and 800 ms later hands over to the presentation.
class VoteStartWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int Width = 772;
    static constexpr int Height = 471;

    explicit VoteStartWindow(VoteRunnerServices& services, QWidget* parent = nullptr);
    ~VoteStartWindow() override;

    const VoteDocument& document() const { return document_; }
    // The presentation once the vote has started; null before.
    VotePresentation* presentation() const { return presentation_; }
    PresentationDisplay* display() const { return display_.get(); }

public slots:
    void openFile();
    // What the open button does once its dialog named `path`.
    void openPath(const QString& path);
    void startEditor();
    void startVote();

signals:
    // "종료", a started editor, or the presentation window closed: the program ends.
    void quitRequested();

private:
    QLayout* createTopRow();
    QLayout* createFooter();
    QGroupBox* createFileGroup();
    QGroupBox* createMusicGroup();
    // The summary, and the start button that goes under it.
    QGroupBox* createSummaryGroup();
    // The settings and loading panels, in the window's one cell over the contents.
    void createPanels(QGridLayout& whole);
    void showSummary();
    void preparePresentation();
    void showMessage(const QString& caption, const QString& text, Dialogs::Icon icon);

    VoteRunnerServices& services_;
    RunnerRandom random_;
    VoteDocument document_;
    QString path_;
    QTimer loadingTimer_;

    QLineEdit* fileBox_ = nullptr;
    MediaChoiceGroup* music_ = nullptr;
    QLabel* date_ = nullptr;
    QLineEdit* description_ = nullptr;
    QLabel* voterCount_ = nullptr;
    QLabel* genderCounts_ = nullptr;
    QLabel* leftOut_ = nullptr;
    QLabel* itemCount_ = nullptr;
    QPushButton* start_ = nullptr;
    QWidget* contents_ = nullptr;
    RunnerSettingsPanel* settings_ = nullptr;
    LoadingPanel* loading_ = nullptr;

    VotePresentation* presentation_ = nullptr;
    std::unique_ptr<PresentationDisplay> display_;
};

} // namespace kelvora
