#pragma once

#include "core/DateSource.h"
#include "core/VoteResult.h"
#include "ui/Dialogs.h"

#include <QPoint>
#include <QWidget>

class QMenu;
class QPainter;
class QPrinter;

namespace kelvora {

class PrintPanel;
class ResultPage;
class TitleStrip;
class ViewerAboutPanel;

// The vote result viewer: opens a vote result file and shows it one vote item at a time,
// prints chosen items one per landscape page, and exports the results as a CSV table or
// the shown item's chart as a PNG picture. It changes no file it opens.
class ResultViewerWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int Width = 834;
    static constexpr int Height = 566;
    static constexpr const char* Caption = "투표결과 편집기";
    static constexpr const char* InitialName = "Kelvora 투표결과 편집기";
    // Where the logo button opens the menu, from the window's top left corner.
    static constexpr QPoint MenuPosition {40, 50};

    ResultViewerWindow(Dialogs& dialogs, const DateSource& dates, QWidget* parent = nullptr);

    const VoteResult& result() const { return result_; }
    // 0-based item shown.
    int currentItem() const { return item_; }
    // The item count as far as the five slots go.
    int itemCount() const;
    QString documentName() const;
    ResultPage* page() const { return page_; }
    PrintPanel* printPanel() const { return print_; }

public slots:
    void openFile();
    // What the open button does once its dialog named `path`.
    void openPath(const QString& path);
    void showPrevious();
    void showNext();
    void showMenu();
    void showAbout();
    void openPrintPanel();
    // "인쇄하기": the printer dialog, then printTo().
    void printChosen();
    // The chosen items, one landscape page each; false when nothing was printed.
    bool printTo(QPrinter& printer);
    // The results of every item as a CSV table; false when nothing was written.
    bool exportCsv();
    // The shown item's question and rows as a PNG picture; false when nothing was written.
    bool saveChartPicture();

signals:
    // "종료(&X)".
    void quitRequested();

private:
    QWidget* createTopBar();
    void createMenu();
    void showItem(int item);
    // A picture of the shown item, fitted to the printer's page.
    void drawPage(QPainter& painter);
    QString askSavePath(const char* filter, const char* extension);
    bool writeFile(const QString& path, const std::string& bytes);
    void showMessage(const QString& text, Dialogs::Icon icon);

    Dialogs& dialogs_;
    VoteResult result_;
    int item_ = 0;
    QString path_;
    QString exportPath_;

    QWidget* topBar_ = nullptr;
    TitleStrip* title_ = nullptr;
    ResultPage* page_ = nullptr;
    PrintPanel* print_ = nullptr;
    ViewerAboutPanel* about_ = nullptr;
    QMenu* menu_ = nullptr;
};

} // namespace kelvora
