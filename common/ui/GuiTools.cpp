/*
 * Small stateless helpers for the widgets: they keep data from being read as markup, size tables
 * from style and font metrics, centre a window and encode a path. The table functions measure at
 * the moment of the call, so they have to be called again after the data or the font changes.
 */
#include "ui/GuiTools.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTextDocument>
#include <QWidget>

#include <algorithm>

namespace kelvora::gui {

QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

void fitColumnsToText(QTableView& table)
{
    const QAbstractItemModel* model = table.model();
    if (!model)
        return;
    // What the item delegate and the header leave around a text, and a little air.
    constexpr int Air = 4;
    // Each side of a cell text takes the focus margin plus one pixel: with a margin of 2 that is 2
    // * (2 + 1) = 6, so a text 50 wide gives a column of 50 + 6 + 4 = 60.
    const int cellMargin = 2 * (table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1);
    QHeaderView& header = *table.horizontalHeader();
    const int headerMargin = 2 * table.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    // A highlighted header section is drawn bold.
    QFont headerFont = header.font();
    headerFont.setBold(true);
    const QFontMetrics headerMetrics(headerFont);
    const QFontMetrics cellMetrics(table.font());
    for (int column = 0; column < model->columnCount(); ++column) {
        int width = headerMetrics.horizontalAdvance(model->headerData(column, Qt::Horizontal).toString()) +
            headerMargin;
        for (int row = 0; row < model->rowCount(); ++row)
            width = std::max(width,
                             cellMetrics.horizontalAdvance(model->index(row, column).data().toString()) + cellMargin);
        table.setColumnWidth(column, width + Air);
    }
    header.setStretchLastSection(true);
}

int tableHeightForRows(const QTableView& table, int rows)
{
    // isHidden() is true just for a header hidden on purpose, so the height also comes out right
    // before the table is first shown.
    const int header = table.horizontalHeader()->isHidden() ? 0 : table.horizontalHeader()->sizeHint().height();
    const int scrollBar = table.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &table);
    return header + rows * table.verticalHeader()->defaultSectionSize() + scrollBar + 2 * table.frameWidth();
}

QString plainToolTip(const QString& text)
{
    return text.isEmpty() ? text : Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

void centreOnScreen(QWidget& window)
{
    // Subtracting the window's own centre turns the screen's centre into a top left corner: 960
    // less 399 puts a window 800 wide at 561.
    if (const QScreen* shown = window.screen())
        window.move(shown->availableGeometry().center() - window.rect().center());
}

std::string localPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

} // namespace kelvora::gui
