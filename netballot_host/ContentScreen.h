#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

namespace kelvora {

// Stage 2: the students are asked to wait while the vote content goes out.
class ContentScreen : public QWidget {
    Q_OBJECT

public:
    explicit ContentScreen(QWidget* parent = nullptr);

    // "투표 내용 전송중 (sent / total)" with the bar.
    void showProgress(int sent, int total);
    void showDone();

private:
    QLabel* sendLabel_;
    QProgressBar* sendBar_;
    QLabel* doneLine_;
};

} // namespace kelvora
