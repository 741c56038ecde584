#pragma once

#include <QFrame>

namespace kelvora {

// "관리 도구": the update tool, shown over the client's panels.
class AdminPanel : public QFrame {
    Q_OBJECT

public:
    explicit AdminPanel(QWidget* parent = nullptr);

signals:
    void updateRequested();
};

} // namespace kelvora
