#pragma once

#include "netballot_client/engine/ClientSession.h"
#include "ui/Dialogs.h"

#include <QAbstractSocket>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <memory>

class QStackedWidget;
class QTcpSocket;

namespace kelvora {

class AdminPanel;
class ConnectPanel;
class NoticePanel;
class PageOpener;
class ClientVotingPanel;

// The student's window: connect to the teacher's PC, wait, vote one item after another,
// send the vote and wait for the end. One socket, one vote.
class ClientWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int Width = 648;
    static constexpr int Height = 515;
    static constexpr int ConnectDelayMs = 500;
    // An attempt nothing answers gives up after this long; the system alone would wait
    // for minutes with every input disabled.
    static constexpr int ConnectTimeoutMs = 10000;
    static constexpr int SendDelayMs = 500;

    // connectTimeoutMs: tests pass a shorter wait.
    ClientWindow(Dialogs& dialogs, PageOpener& pages, const QUrl& updatePage, QWidget* parent = nullptr,
                 int connectTimeoutMs = ConnectTimeoutMs);
    ~ClientWindow() override;

    QWidget* currentPanel() const;
    ConnectPanel* connectPanel() const { return connect_; }
    ClientVotingPanel* votingPanel() const { return voting_; }
    NoticePanel* thanksPanel() const { return thanks_; }
    NoticePanel* endPanel() const { return end_; }
    const ClientSession& session() const { return *session_; }

public slots:
    void requestConnection();
    // "취소" while connecting: the attempt ends and the inputs come back at once.
    void cancelConnection();
    void nextItem();
    void update();
    // "종료" on the end panel: closes the connection on purpose and ends.
    void finish();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void openConnection();
    void connected();
    void failed(QAbstractSocket::SocketError error);
    void timedOut();
    void showFailure(const QString& text);
    void disconnected();
    void readHost();
    void handle(const ClientSession::Event& event);
    void showText(const QString& text);
    void sendVote();
    bool askToQuit();
    void quitOnPurpose();

    Dialogs& dialogs_;
    PageOpener& pages_;
    QUrl updatePage_;
    std::unique_ptr<ClientSession> session_;
    QTcpSocket* socket_;
    QTimer connectDelay_;
    QTimer connectTimeout_;
    QTimer sendDelay_;
    bool connected_ = false;
    bool leaving_ = false;
    bool showingText_ = false;

    QStackedWidget* panels_;
    ConnectPanel* connect_;
    ClientVotingPanel* voting_;
    NoticePanel* thanks_;
    NoticePanel* end_;
    AdminPanel* admin_;
};

} // namespace kelvora
