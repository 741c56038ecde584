#pragma once

#include "core/Cp949.h"
#include "ui/FittedTextLabel.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStringList>
#include <QStyle>
#include <QTableView>
#include <QTextEdit>
#include <QWidget>

#include <string>

namespace kelvora::test {

// Checks that a window fits the screen it is laid out on. The layout tests run once per
// classroom screen (CTest gives the offscreen platform a 1024x768 and a 1366x768 screen);
// each check returns what is wrong, one line per fault, so a failure names the control.

// A text as long as the files allow (a 499-byte question, a 40-byte duty name): Korean
// words between spaces, `bytes` CP949 bytes, in UTF-8.
inline std::string longText(int bytes)
{
    const auto size = [](const std::string& text) { return static_cast<int>(cp949::fromUtf8Lossy(text).size()); };
    const std::string word = "학급회의";
    std::string text = word;
    while (size(text + " " + word) <= bytes)
        text += " " + word;
    // Filled to the last byte: syllables, then a digit.
    if (size(text) + 3 <= bytes)
        text += " ";
    while (size(text + "가") <= bytes)
        text += "가";
    if (size(text) < bytes)
        text += "1";
    return text;
}

inline QRect availableScreen()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

inline QString describe(const QWidget* widget)
{
    QString text;
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        text = button->text();
    else if (const auto* label = qobject_cast<const QLabel*>(widget))
        text = label->text();
    return QStringLiteral("%1 \"%2\" (%3)")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(), text.left(40));
}

inline bool isControl(const QWidget* widget)
{
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
        qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QComboBox*>(widget) ||
        qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) ||
        qobject_cast<const QAbstractItemView*>(widget);
}

// A control counts as reachable when every part of it can be brought into view: inside a
// scroll area it is first scrolled to. Controls of an item view's cells and the inner
// parts of compound controls (a spin box's line edit) are left to their owners.
inline bool insideOwnerControl(const QWidget* widget)
{
    for (const QWidget* up = widget->parentWidget(); up && !up->isWindow(); up = up->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(up) || qobject_cast<const QAbstractSpinBox*>(up) ||
            qobject_cast<const QComboBox*>(up))
            return true;
    return false;
}

// Every visible button and input of the window lies inside the window and inside the
// screen's available area, and is not covered by the edge of a panel it sits on.
inline QStringList controlsOutside(QWidget& window, const QRect& screen = availableScreen(), bool ownWindow = true)
{
    QStringList faults;
    // A stage lies in a scaled scene: its controls are placed in the stage's own pixels.
    const auto place = [&](const QWidget* widget) {
        if (ownWindow)
            return widget->mapToGlobal(QPoint(0, 0));
        return widget == &window ? QPoint(0, 0) : widget->mapTo(&window, QPoint(0, 0));
    };
    const QRect frame(place(&window), window.size());
    if (ownWindow && !screen.contains(window.frameGeometry()))
        faults << QStringLiteral("window %1 x %2 at (%3, %4) leaves the screen %5 x %6")
                      .arg(window.frameGeometry().width())
                      .arg(window.frameGeometry().height())
                      .arg(window.frameGeometry().x())
                      .arg(window.frameGeometry().y())
                      .arg(screen.width())
                      .arg(screen.height());
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window) || !isControl(widget) || insideOwnerControl(widget) ||
            widget->window() != &window)
            continue;
        // Within a scroll area the control is scrolled to; it then has to show whole.
        for (QWidget* up = widget->parentWidget(); up && up != &window; up = up->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(up))
                area->ensureWidgetVisible(widget, 0, 0);
        QRect shown(place(widget), widget->size());
        for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
            shown &= QRect(place(up), up->size());
            if (up == &window)
                break;
        }
        if (shown.size() != widget->size() || !frame.contains(shown) || !screen.contains(shown))
            faults << QStringLiteral("%1 shows %2 x %3 of %4 x %5 at (%6, %7)")
                          .arg(describe(widget))
                          .arg(shown.width())
                          .arg(shown.height())
                          .arg(widget->width())
                          .arg(widget->height())
                          .arg(shown.x())
                          .arg(shown.y());
    }
    return faults;
}

// A runner's stage, shown through the presentation display: every control lies on the
// stage (the display itself is checked against the screen).
inline QStringList stageControlsOutside(QWidget& stage)
{
    return controlsOutside(stage, stage.rect(), false);
}

// The room an item view's delegate leaves around a cell's text.
inline int cellTextMargin(const QWidget& view)
{
    return 2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1);
}

// The cells of a table (and its header) whose text does not fit its column.
inline QStringList elidedCells(const QTableView& table)
{
    QStringList faults;
    const auto* model = table.model();
    if (!model)
        return faults;
    const int margin = cellTextMargin(table);
    for (int column = 0; column < model->columnCount(); ++column) {
        if (table.isColumnHidden(column))
            continue;
        const int width = table.columnWidth(column);
        const QString head = model->headerData(column, Qt::Horizontal).toString();
        const QHeaderView& header = *table.horizontalHeader();
        const QFontMetrics headMetrics(header.font());
        const int headMargin = 2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
        if (!header.isHidden() && headMetrics.horizontalAdvance(head) + headMargin > width)
            faults << QStringLiteral("%1 header \"%2\" needs %3 of %4")
                          .arg(table.objectName(), head)
                          .arg(headMetrics.horizontalAdvance(head) + headMargin)
                          .arg(width);
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, column);
            const QString text = index.data().toString();
            const QVariant itemFont = index.data(Qt::FontRole);
            const QFontMetrics metrics(itemFont.isValid() ? itemFont.value<QFont>() : table.font());
            if (metrics.horizontalAdvance(text) + margin > width)
                faults << QStringLiteral("%1 row %2 \"%3\" needs %4 of %5")
                              .arg(table.objectName())
                              .arg(row)
                              .arg(text)
                              .arg(metrics.horizontalAdvance(text) + margin)
                              .arg(width);
        }
    }
    return faults;
}

// The visible one-line labels and the buttons of the window whose text is wider or taller
// than their box, and every table whose cells are cut.
inline QStringList elidedTexts(QWidget& window)
{
    QStringList faults;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window) || widget->window() != &window)
            continue;
        if (auto* table = qobject_cast<QTableView*>(widget)) {
            faults << elidedCells(*table);
            continue;
        }
        QString text;
        QRect box;
        bool wraps = false;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            // A fitted text wraps, shrinks and cuts on its own; fittedTextsOutside checks it.
            if (label->textFormat() == Qt::RichText || label->text().isEmpty() || label->movie() ||
                insideOwnerControl(label) || qobject_cast<FittedTextLabel*>(label))
                continue;
            text = label->text();
            box = label->contentsRect();
            wraps = label->wordWrap();
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            if (button->text().isEmpty() || insideOwnerControl(button))
                continue;
            text = button->text();
            // A check box or radio button needs its own size hint (mark and text); a push
            // button its text and icon inside the frame.
            if (!qobject_cast<QPushButton*>(button)) {
                if (button->sizeHint().width() > button->width() || button->sizeHint().height() > button->height())
                    faults << QStringLiteral("%1 needs %2 x %3 in %4 x %5")
                                  .arg(describe(widget))
                                  .arg(button->sizeHint().width())
                                  .arg(button->sizeHint().height())
                                  .arg(button->width())
                                  .arg(button->height());
                continue;
            }
            const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button) + 1;
            const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
            box = button->rect().adjusted(frame + icon, frame, -frame, -frame);
        } else {
            continue;
        }
        const QFontMetrics metrics(widget->font());
        const QRect needed = metrics.boundingRect(QRect(0, 0, box.width(), 100000),
                                                  (wraps ? Qt::TextWordWrap : 0) | Qt::AlignLeft | Qt::AlignTop,
                                                  QString(text).remove(QLatin1Char('&')));
        if (needed.width() > box.width() || needed.height() > box.height())
            faults << QStringLiteral("%1 needs %2 x %3 in %4 x %5")
                          .arg(describe(widget))
                          .arg(needed.width())
                          .arg(needed.height())
                          .arg(box.width())
                          .arg(box.height());
    }
    return faults;
}

// The long texts of the window (questions, answers, names, notices) drawn beyond their box,
// or whose box is not wholly in the window; a text cut even at the smallest size must keep
// its whole form for the hover.
inline QStringList fittedTextsOutside(QWidget& window)
{
    QStringList faults;
    for (FittedTextLabel* label : window.findChildren<FittedTextLabel*>()) {
        if (!label->isVisibleTo(&window) || label->window() != &window || label->fullText().isEmpty())
            continue;
        const QRect box = label->contentsRect();
        const QRect drawn = label->fontMetrics().boundingRect(
            QRect(box.topLeft(), QSize(box.width(), 100000)),
            Qt::TextWordWrap | Qt::TextWrapAnywhere | Qt::AlignLeft | Qt::AlignTop, label->text());
        QRect shown(label->mapTo(&window, QPoint(0, 0)), label->size());
        for (QWidget* up = label->parentWidget(); up && up != &window; up = up->parentWidget())
            shown &= QRect(up->mapTo(&window, QPoint(0, 0)), up->size());
        const QRect onScreen(label->mapTo(&window, QPoint(0, 0)), label->size());
        if (!box.contains(drawn) || shown != onScreen || !window.rect().contains(onScreen))
            faults << QStringLiteral("%1 draws %2 x %3 in %4 x %5 at (%6, %7)")
                          .arg(describe(label))
                          .arg(drawn.width())
                          .arg(drawn.height())
                          .arg(box.width())
                          .arg(box.height())
                          .arg(onScreen.x())
                          .arg(onScreen.y());
        if (label->cut() && label->toolTip().isEmpty())
            faults << QStringLiteral("%1 is cut and has no tooltip").arg(describe(label));
    }
    return faults;
}

// Every fault of the window in one list: controls out of reach, cut labels and cells,
// long texts beyond their box.
inline QStringList layoutFaults(QWidget& window, bool ownWindow = true)
{
    QStringList faults = ownWindow ? controlsOutside(window) : stageControlsOutside(window);
    faults << elidedTexts(window) << fittedTextsOutside(window);
    return faults;
}

} // namespace kelvora::test
