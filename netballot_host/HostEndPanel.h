#pragma once

#include <QWidget>

class QComboBox;
class QPushButton;

namespace kelvora {

// Stage 4: the results can be revealed and saved, as often as the teacher likes.
class HostEndPanel : public QWidget {
    Q_OBJECT

public:
    explicit HostEndPanel(QWidget* parent = nullptr);

    // 0 quick reveal, 1 suspense reveal.
    int revealMode() const;

signals:
    void revealRequested();
    void saveRequested();

private:
    QComboBox* mode_;
};

} // namespace kelvora
