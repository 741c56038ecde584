#pragma once

#include <QWidget>

class QLabel;

namespace kelvora {

// Stage 1: the students are told the version to compare and where to connect.
class JoinScreen : public QWidget {
    Q_OBJECT

public:
    explicit JoinScreen(QWidget* parent = nullptr);

    void setAddress(const QString& address, const QString& port);

private:
    QLabel* address_;
    QLabel* port_;
};

} // namespace kelvora
