#pragma once

#include "core/StudentList.h"

#include <QPixmap>
#include <QWidget>

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace kelvora {

class ClockLabel;
class DateLabel;
class DraggablePanel;
class DutyGridWidget;
class FittedTextLabel;

// The 800 by 600 stage of the duty draw presentation: the background picture, the top
// bar, the main panel with the duty grid and the one-by-one or all-at-once panel, the
// student list panel, the logo panel, the done panel and the restart banner. The stage
// only shows; DutyPresentation moves it.
class DutyStage : public QWidget {
    Q_OBJECT

public:
    static constexpr int Width = 800;
    static constexpr int Height = 600;
    static constexpr int MainPanelWidth = 784;

    // mediaFolder: where the built-in animations are found.
    explicit DutyStage(const QString& mediaFolder, QWidget* parent = nullptr);

    // Stretched over the whole stage; a null picture leaves the plain background.
    void setBackground(const QPixmap& picture);
    bool hasBackground() const { return !background_.isNull(); }
    void showStudents(const StudentList& students);

    QFrame* mainPanel() const { return mainPanel_; }
    DutyGridWidget* grid() const { return grid_; }
    QWidget* oneByOnePanel() const { return oneByOnePanel_; }
    QWidget* allAtOncePanel() const { return allAtOncePanel_; }
    FittedTextLabel* dutyName() const { return dutyName_; }
    QLabel* result() const { return result_; }
    QProgressBar* progress() const { return progress_; }
    QLabel* status() const { return status_; }
    QPushButton* randomButton() const { return randomButton_; }
    QPushButton* hideButton() const { return hideButton_; }
    QPushButton* confirmButton() const { return confirmButton_; }
    QFrame* logoPanel() const { return logoPanel_; }
    QFrame* donePanel() const { return donePanel_; }
    QPushButton* saveButton() const { return saveButton_; }
    QPushButton* backButton() const { return backButton_; }
    QLabel* restartBanner() const { return restartBanner_; }
    DraggablePanel* studentPanel() const { return studentPanel_; }
    QPushButton* quitButton() const { return quitButton_; }
    DateLabel* dateLabel() const { return date_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* createTopBar();
    void createMainPanel();
    QWidget* createOneByOnePanel(QWidget* parent);
    QWidget* createAllAtOncePanel(QWidget* parent);
    void createLogoPanel();
    QLabel* animation(const QString& file, QWidget* parent);
    void createDonePanel();
    void createStudentPanel();

    QString mediaFolder_;
    QPixmap background_;
    DateLabel* date_ = nullptr;
    ClockLabel* clock_ = nullptr;
    QPushButton* quitButton_ = nullptr;
    QFrame* mainPanel_ = nullptr;
    DutyGridWidget* grid_ = nullptr;
    QWidget* oneByOnePanel_ = nullptr;
    QWidget* allAtOncePanel_ = nullptr;
    FittedTextLabel* dutyName_ = nullptr;
    QLabel* result_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* randomButton_ = nullptr;
    QPushButton* hideButton_ = nullptr;
    QPushButton* confirmButton_ = nullptr;
    QFrame* logoPanel_ = nullptr;
    QFrame* donePanel_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* backButton_ = nullptr;
    QLabel* restartBanner_ = nullptr;
    DraggablePanel* studentPanel_ = nullptr;
    QTableWidget* studentTable_ = nullptr;
};

} // namespace kelvora
