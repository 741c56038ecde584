#pragma once

#include <QFrame>

class QLabel;
class QMovie;
class QProgressBar;

namespace kelvora {

// The 756x80 panel under the seats of auto random ("AutoRand") and lot drawing ("Tag"):
// the previous, current and next name, the note, the progress, the status line and the
// seat number. Its parts bear the prefix's names: AutoRand_now, Tag_seatnum, ...
class RevealPanel : public QFrame {
    Q_OBJECT

public:
    static constexpr int Width = 756;
    static constexpr int Height = 80;

    // prefix "AutoRand" or "Tag"; caption "랜덤중!!" or "제비뽑기"; picture the animation.
    RevealPanel(const QString& prefix, const QString& caption, const QString& picturePath, QWidget* parent = nullptr);

    // The state before the first student: "Ready~!", nobody yet, the first name next.
    void reset(int total, const QString& firstName);
    // The next student comes up: the names move up one line and the note is shown.
    void advance(int row, int total, const QString& note, const QString& nextName);
    void setSeatNumberText(const QString& text);
    void setSeatNumberVisible(bool visible);
    bool seatNumberVisible() const;
    void setNoteShown(bool shown);

    QString currentName() const;
    QString seatNumberText() const;
    int progress() const;
    int progressMaximum() const;

private:
    QLabel* before_;
    QLabel* now_;
    QLabel* after_;
    QLabel* note_;
    QProgressBar* progress_;
    QLabel* status_;
    QLabel* seatNumber_;
    QMovie* movie_;
};

} // namespace kelvora
