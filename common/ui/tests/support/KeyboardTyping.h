#pragma once

#include <QApplication>
#include <QFile>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

#include <unistd.h>

namespace kelvora::test {

// The keyboard as a teacher uses it: a click puts the focus into a field, and every key
// goes to whatever holds the focus then. Keys sent straight to a widget would reach it
// even when a rebuilt view had moved the focus elsewhere.

// Clicks the middle of the field, its window shown and active first so that the click can
// give the focus. A click that leaves the focus outside the field fails the test.
inline void clickField(QWidget* field)
{
    QWidget* window = field->window();
    if (!window->isVisible())
        window->show();
    if (!window->isActiveWindow()) {
        window->activateWindow();
        QTest::qVerify(QTest::qWaitForWindowActive(window), "qWaitForWindowActive(window)", "window not active",
                       __FILE__, __LINE__);
    }
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, field->rect().center());
    QWidget* focus = QApplication::focusWidget();
    QTest::qVerify(focus && (focus == field || field->isAncestorOf(focus)), "focus in the clicked field",
                   qPrintable(QStringLiteral("the focus is in %1").arg(focus ? focus->objectName() : QString())),
                   __FILE__, __LINE__);
}

// One key to the focus, as a key press and release.
inline void pressKey(int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* focus = QApplication::focusWidget();
    if (!QTest::qVerify(focus != nullptr, "QApplication::focusWidget()", "no widget has the focus", __FILE__, __LINE__))
        return;
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(focus, &press);
    QApplication::sendEvent(focus, &release);
}

// Types text into the focus as a keyboard with a Korean input method would: one key event
// per character (QTest::keyClicks takes Latin-1 only), each character as it stands.
inline void typeKeys(const QString& text)
{
    for (const char32_t c : text.toUcs4())
        pressKey(Qt::Key_unknown, QString::fromUcs4(&c, 1));
}

// Types each line into the focus and presses Enter after it, as a list is entered.
inline void typeLines(const QStringList& lines)
{
    for (const QString& line : lines) {
        typeKeys(line);
        pressKey(Qt::Key_Return, QStringLiteral("\r"));
    }
}

// Clicks the field, then types.
inline void typeInto(QWidget* field, const QString& text)
{
    clickField(field);
    typeKeys(text);
}

// The text a tooltip label shows, read as the label reads it: markup is rendered, so a
// tooltip that shows data literally reads back as that data.
inline QString shownToolTip()
{
    if (!QToolTip::isVisible())
        return {};
    const QString text = QToolTip::text();
    if (!Qt::mightBeRichText(text))
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

// Rests the mouse on `pos` of the widget (an item view's viewport for a cell) and returns
// the tooltip shown there.
inline QString hoverToolTip(QWidget* widget, const QPoint& pos)
{
    // hideText() lets a tip fade out for a while; the last tip must not be read as this one.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->inherits("QTipLabel"))
            top->hide();
    QHelpEvent help(QEvent::ToolTip, pos, widget->mapToGlobal(pos));
    QApplication::sendEvent(widget, &help);
    return shownToolTip();
}

// The process's resident memory in bytes, to see that showing something stays flat.
inline long long residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

} // namespace kelvora::test
