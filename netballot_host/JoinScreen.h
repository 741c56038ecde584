#pragma once

#include <QWidget>

class QLabel;

namespace kelvora {

class FittedTextLabel;
class WebJoinPanel;

// Stage 1: the students are told the version to compare and where to connect.
class JoinScreen : public QWidget {
    Q_OBJECT

public:
    explicit JoinScreen(QWidget* parent = nullptr);

    void setAddress(const QString& address, const QString& port);
    // Browsers join too: the page's QR code and address beside the PC clients' box.
    void setWebPort(quint16 port);
    WebJoinPanel* webPanel() const { return web_; }

private:
    FittedTextLabel* address_;
    QLabel* port_;
    WebJoinPanel* web_;
    quint16 webPort_ = 0;
};

} // namespace kelvora
