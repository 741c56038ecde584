#pragma once

#include <QGroupBox>

class QLineEdit;

namespace kelvora {

// A runner start window's file box: the opened file's path (read-only), "찾아보기", a hint
// and the button that starts the activity's editor. The path box and the open button carry
// the object names the suite's start-file test finds them by.
class RunnerFileGroup : public QGroupBox {
    Q_OBJECT

public:
    RunnerFileGroup(const QString& title, const QString& editorCaption, const QString& hint,
                    QWidget* parent = nullptr);

    QLineEdit* pathBox() const { return pathBox_; }

signals:
    void openRequested();
    void editorRequested();

private:
    QLineEdit* pathBox_;
};

} // namespace kelvora
