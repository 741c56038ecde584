#pragma once

#include <QFrame>

class QLabel;

namespace kelvora {

// Calls the next voter forward and waits for Enter. Every other key goes into a hidden
// input, which the presentation compares with the test fill code; the input starts empty
// at every call.
class VoterCallPanel : public QFrame {
    Q_OBJECT

public:
    explicit VoterCallPanel(QWidget* parent = nullptr);

    // nextName: the voter after this one; empty for the last voter.
    void call(const QString& name, const QString& nextName, bool last);
    const QString& typed() const { return typed_; }
    void clearTyped() { typed_.clear(); }

signals:
    void entered();
    // Any key; `before` is what had been typed before this key.
    void keyTyped(const QString& before);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* name_;
    QLabel* nextName_;
    QLabel* nextNote_;
    QString typed_;
};

} // namespace kelvora
