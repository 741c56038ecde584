/*
 * Drives the viewer around one loaded VoteResult and the index of the item shown. Opening replaces
 * the result only after a successful load, and every change of item goes through showItem(), which
 * builds a fresh summary and hands it to the page. Printing and picture export reuse that live
 * page: they switch it to its paper look, draw it, and switch it back. File choices, printer setup
 * and messages go through the Dialogs reference, which must outlive the window.
 */
#include "ballot_results/ResultViewerWindow.h"

#include "ballot_results/PrintPanel.h"
#include "ballot_results/ResultPage.h"
#include "ballot_results/ViewerAboutPanel.h"
#include "ballot_results/engine/ResultItemSummary.h"
#include "ballot_results/engine/VoteResultCsv.h"
#include "ui/GuiTools.h"
#include "ui/PrintFailure.h"

#include "core/FileIo.h"
#include "core/FileMessages.h"
#include "core/VoteBounds.h"
#include "core/VoteResultFile.h"
#include "ui/FileRequests.h"
#include "ui/TitleStrip.h"

#include <QBuffer>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>

namespace kelvora {
namespace {

constexpr int TopBarHeight = 44;

} // namespace

ResultViewerWindow::ResultViewerWindow(Dialogs& dialogs, const DateSource& dates, QWidget* parent)
    : QWidget(parent)
    , dialogs_(dialogs)
{
    setWindowTitle(QStringLiteral("Kelvora 편집기 - 투표결과"));
    setFixedSize(Width, Height);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    topBar_ = createTopBar();
    // Siblings created later stack above earlier ones, so both panels are made after the page they
    // have to cover.
    page_ = new ResultPage(this);
    page_->setGeometry(0, TopBarHeight, Width, Height - TopBarHeight);
    print_ = new PrintPanel(this);
    about_ = new ViewerAboutPanel(this);
    createMenu();

    connect(page_->previousButton(), &QPushButton::clicked, this, &ResultViewerWindow::showPrevious);
    connect(page_->nextButton(), &QPushButton::clicked, this, &ResultViewerWindow::showNext);
    connect(page_->printButton(), &QPushButton::clicked, this, &ResultViewerWindow::openPrintPanel);
    connect(print_, &PrintPanel::printRequested, this, &ResultViewerWindow::printChosen);

    // Until a file is opened the empty result carries today's date; dates is read only here and
    // not kept.
    result_.date = dates.today().stored();
    page_->setDate(QString::fromStdString(result_.date));
    showItem(0);
    gui::centreOnScreen(*this);
}

QWidget* ResultViewerWindow::createTopBar()
{
    auto* bar = new QWidget(this);
    bar->setGeometry(0, 0, Width, TopBarHeight);
    auto* logo = new QPushButton(QStringLiteral("K"), bar);
    logo->setObjectName(QStringLiteral("menuButton"));
    logo->setFixedSize(36, 36);
    logo->setStyleSheet(QStringLiteral("border-radius: 18px; background: #3c64a0; color: white; font-weight: bold;"));
    auto* open = new QPushButton(QStringLiteral("열기"), bar);
    open->setObjectName(QStringLiteral("openFileButton"));
    auto* csv = new QPushButton(QStringLiteral("CSV 저장"), bar);
    csv->setObjectName(QStringLiteral("csvButton"));
    auto* picture = new QPushButton(QStringLiteral("그림 저장"), bar);
    picture->setObjectName(QStringLiteral("pictureButton"));

    auto* strip = new QFrame(bar);
    strip->setFrameShape(QFrame::StyledPanel);
    strip->setFrameShadow(QFrame::Sunken);
    title_ = new TitleStrip(strip);
    title_->setObjectName(QStringLiteral("titleStrip"));
    auto* stripLayout = new QHBoxLayout(strip);
    stripLayout->setContentsMargins(1, 1, 1, 1);
    stripLayout->addWidget(title_);
    title_->setText(gui::fromUtf8(InitialName));

    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(6);
    layout->addWidget(logo);
    layout->addWidget(open);
    layout->addWidget(strip, 1);
    layout->addWidget(csv);
    layout->addWidget(picture);

    connect(logo, &QPushButton::clicked, this, &ResultViewerWindow::showMenu);
    connect(open, &QPushButton::clicked, this, &ResultViewerWindow::openFile);
    connect(csv, &QPushButton::clicked, this, &ResultViewerWindow::exportCsv);
    connect(picture, &QPushButton::clicked, this, &ResultViewerWindow::saveChartPicture);
    return bar;
}

void ResultViewerWindow::createMenu()
{
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("mainMenu"));
    menu_->addAction(QStringLiteral("열기(&O)"), this, &ResultViewerWindow::openFile);
    menu_->addAction(QStringLiteral("CSV 파일로 내보내기..."), this, &ResultViewerWindow::exportCsv);
    menu_->addAction(QStringLiteral("결과 그림(PNG)으로 저장..."), this, &ResultViewerWindow::saveChartPicture);
    menu_->addSeparator();
    menu_->addAction(QStringLiteral("Kelvora 편집기 - 투표결과 정보..."), this, &ResultViewerWindow::showAbout);
    menu_->addSeparator();
    menu_->addAction(QStringLiteral("종료(&X)"), this, &ResultViewerWindow::quitRequested);
}

int ResultViewerWindow::itemCount() const
{
    return VoteBounds::itemCount(result_.votes);
}

QString ResultViewerWindow::documentName() const
{
    return title_->text();
}

void ResultViewerWindow::showItem(int item)
{
    // The clamp is to the slots, not to the item count, so item 0 can be shown even when the
    // result has no items.
    item_ = std::clamp(item, 0, VoteList::MaxItems - 1);
    page_->showItem(ResultItemSummary::of(result_, item_), item_, itemCount());
}

void ResultViewerWindow::openFile()
{
    const QString path = dialogs_.openFile(
        this, fileRequests::toOpen(VoteResultFile::Filter, VoteResultFile::Extension, path_));
    if (!path.isEmpty())
        openPath(path);
}

void ResultViewerWindow::openPath(const QString& path)
{
    // Loading works on a copy, so a file that cannot be opened leaves result_, path_ and the title
    // as they were; the failure branch then returns to the first item of the old result.
    VoteResult read = result_;
    const VoteResultFile::ReadResult outcome = VoteResultFile::load(gui::localPath(path), read);
    if (!outcome.opened) {
        // Said aloud: a broken file must not look like an empty result.
        showMessage(gui::fromUtf8(messages::OpenError), Dialogs::Icon::Error);
        showItem(0);
        return;
    }
    // These messages do not stop the load: each is shown and the result is still taken over.
    for (const std::string& message : outcome.messages)
        showMessage(QString::fromStdString(message), Dialogs::Icon::Warning);
    result_ = read;
    path_ = path;
    title_->setText(path);
    page_->setDate(QString::fromStdString(result_.date));
    showItem(0);
}

void ResultViewerWindow::showPrevious()
{
    // Checked here too, since this slot can be called without the button that showItem() disables
    // at the first item.
    if (item_ > 0)
        showItem(item_ - 1);
}

void ResultViewerWindow::showNext()
{
    if (item_ < itemCount() - 1)
        showItem(item_ + 1);
}

void ResultViewerWindow::showMenu()
{
    menu_->popup(mapToGlobal(MenuPosition));
}

void ResultViewerWindow::showAbout()
{
    about_->showCentred();
}

void ResultViewerWindow::openPrintPanel()
{
    print_->open(item_);
}

void ResultViewerWindow::printChosen()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    if (!dialogs_.printerSetup(this, printer))
        return;
    printTo(printer);
}

// Prints by showing each checked item on the page widget and drawing it. With items 0, 2 and 4
// checked and three items in the result, it prints two sheets, warns at 4 that the fifth vote does
// not exist, stops, and returns true.
bool ResultViewerWindow::printTo(QPrinter& printer)
{
    print_->hide();
    about_->hide();
    const int shownItem = item_;
    topBar_->hide();
    page_->setPrinting(true);

    // Set again because printTo() is public and can be given a printer that never went through
    // printChosen().
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    int pages = 0;
    for (int i = 0; i < VoteList::MaxItems; ++i) {
        if (!print_->isChecked(i))
            continue;
        // The loop rises, so every later index would be out of range too and one warning is
        // enough.
        if (i >= itemCount()) {
            showMessage(QStringLiteral("%1번째 투표부터는 존재하지 않아 인쇄할 수 없습니다.\n"
                                       "존재하는 투표만 인쇄하겠습니다.")
                            .arg(i + 1),
                        Dialogs::Icon::Warning);
            break;
        }
        showItem(i);
        // The job starts with the first sheet, not before the loop, so a choice with nothing to
        // print creates no empty job. The document name must be set before begin(), and newPage()
        // runs only between sheets, which avoids a blank one.
        if (pages == 0) {
            printer.setDocName(QStringLiteral("Kelvora 투표결과(%1번째 투표)").arg(i + 1));
            if (!painter.begin(&printer)) {
                showMessage(PrintFailure::text(printer), Dialogs::Icon::Error);
                break;
            }
        } else {
            printer.newPage();
        }
        drawPage(painter);
        ++pages;
    }
    // A failure can surface only when the job is closed; the count is then reset so that the
    // caller gets false.
    if (painter.isActive() && !painter.end()) {
        showMessage(PrintFailure::text(printer), Dialogs::Icon::Error);
        pages = 0;
    }

    topBar_->show();
    page_->setPrinting(false);
    showItem(shownItem);
    print_->hide();
    return pages > 0;
}

void ResultViewerWindow::drawPage(QPainter& painter)
{
    // The page's picture on white, without an alpha channel: a picture with one (as grab()
    // gives for a page that does not fill its background) is converted and scanned pixel
    // by pixel for its mask before the print job compresses it, which doubles a page's cost.
    QImage image(page_->size(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and the page paints no background of its own, so the
    // white has to come first.
    image.fill(Qt::white);
    page_->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    const QRect area = painter.viewport();
    // For a viewport of 4000 by 3000, the 834 by 522 page becomes 4000 by 2503; it sits at the top
    // left and the rest of the sheet stays empty.
    const QSize fitted = image.size().scaled(area.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRect(area.topLeft(), fitted), image);
}

QString ResultViewerWindow::askSavePath(const char* filter, const char* extension)
{
    const QString path = dialogs_.saveFile(this, fileRequests::toSave(filter, extension, exportPath_));
    // CSV and picture export share this last path; a cancelled dialog returns an empty one and
    // leaves it alone.
    if (!path.isEmpty())
        exportPath_ = path;
    return path;
}

bool ResultViewerWindow::writeFile(const QString& path, const std::string& bytes)
{
    if (saveFileAtomically(gui::localPath(path), bytes))
        return true;
    showMessage(gui::fromUtf8(messages::SaveError), Dialogs::Icon::Error);
    return false;
}

bool ResultViewerWindow::exportCsv()
{
    const QString path = askSavePath(VoteResultCsv::Filter, VoteResultCsv::Extension);
    // A cancelled dialog gives false without a message; a failed write gives false after
    // writeFile() has shown one.
    return !path.isEmpty() && writeFile(path, VoteResultCsv::write(result_));
}

bool ResultViewerWindow::saveChartPicture()
{
    const QString path = askSavePath("PNG 그림 파일(*.png)|*.png", "png");
    if (path.isEmpty())
        return false;
    // The path is asked first, so the page is in its paper look only for the grab and not behind
    // an open dialog.
    page_->setPrinting(true);
    const QImage picture = page_->chartArea()->grab().toImage();
    page_->setPrinting(false);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The PNG is encoded in memory first, so an encoding failure is reported before anything is
    // written to the chosen path.
    if (!picture.save(&buffer, "PNG")) {
        showMessage(gui::fromUtf8(messages::SaveError), Dialogs::Icon::Error);
        return false;
    }
    return writeFile(path, bytes.toStdString());
}

void ResultViewerWindow::showMessage(const QString& message, Dialogs::Icon icon)
{
    dialogs_.message(this, gui::fromUtf8(Caption), message, icon);
}

} // namespace kelvora
