#pragma once

#include <QFrame>
#include <QUrl>

namespace kelvora {

class PageOpener;

// "인터넷 연동 투표?": what a networked vote needs, the help page and the folder that holds
// the client program. Shown over the start window.
class HelpPanel : public QFrame {
    Q_OBJECT

public:
    HelpPanel(PageOpener& pages, const QUrl& helpPage, const QString& programFolder, QWidget* parent = nullptr);
};

} // namespace kelvora
