#pragma once

#include "netballot_host/HostServices.h"
#include "ui/Dialogs.h"

#include "core/VoteDocument.h"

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
class StageScreenPicker;

// The host's start window: the vote file, the expected students, the music, the port and
// the address shown to the students; "시작하기" starts the server and the presentation.
class HostStartWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int Width = 798;
    static constexpr int Height = 534;

    explicit HostStartWindow(const HostServices& services, QWidget* parent = nullptr);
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
    VoteDocument document_;
    HostPresentation* presentation_ = nullptr;

    QLineEdit* path_ = nullptr;
    QLabel* date_ = nullptr;
    QLineEdit* description_ = nullptr;
    QLabel* itemCount_ = nullptr;
    QSpinBox* students_ = nullptr;
    MediaChoiceGroup* music_ = nullptr;
    QCheckBox* soundsOff_ = nullptr;
    StageScreenPicker* stageScreen_ = nullptr;
    QCheckBox* roll_ = nullptr;
    QLineEdit* port_ = nullptr;
    QLineEdit* address_ = nullptr;
    QCheckBox* webJoin_ = nullptr;
    QLineEdit* webPort_ = nullptr;
    QPushButton* start_ = nullptr;
    HelpPanel* help_ = nullptr;
};

} // namespace kelvora
