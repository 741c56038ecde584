#pragma once

#include <QString>

#include <string>

class QLabel;
class QTableView;
class QWidget;

namespace kelvora::gui {

// A label that shows its text as it stands: data never turns into markup.
QLabel* plainLabel(const QString& text, QWidget* parent);

// Sizes every column of a table to the widest of its header and its cells in the table's
// own font, so no cell is cut whatever the font; the last column takes the room left over.
void fitColumnsToText(QTableView& table);

// The height a table needs to show `rows` rows of its current row height under its header,
// with room for a horizontal scroll bar.
int tableHeightForRows(const QTableView& table, int rows);

// A tooltip, status tip or "what's this" text that shows data as it stands. Qt reads such
// texts as markup when they look like it, so a name such as <img src="/dev/zero"> would
// be run; this gives the escaped text (empty stays empty: no tooltip).
QString plainToolTip(const QString& text);

// Moves a main window to the middle of its screen, as every main window starts.
void centreOnScreen(QWidget& window);

// A path as the Qt-free file code opens it (the system's file name encoding).
std::string localPath(const QString& path);

// A UTF-8 text constant of the Qt-free code as a QString.
inline QString fromUtf8(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace kelvora::gui
