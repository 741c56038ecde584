/*
 * Turns a key press into a presenter action from the key and its modifiers alone, keeping no state
 * between presses. The event overload drops auto-repeats and passes the rest to the key overload,
 * where an unlisted key gives None.
 */
#include "ui/PresenterKeyMap.h"

#include <QKeyEvent>

namespace kelvora {

PresenterKeyMap::Action PresenterKeyMap::action(const QKeyEvent& event)
{
    // Holding PageDown gives Next for the first press and None for the repeats, so one long press
    // asks for a single step.
    if (event.isAutoRepeat())
        return Action::None;
    return action(event.key(), event.modifiers());
}

PresenterKeyMap::Action PresenterKeyMap::action(int key, Qt::KeyboardModifiers modifiers)
{
    // Shift and the keypad leave a remote's key what it is; Ctrl and Alt make it a shortcut.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return Action::None;
    switch (key) {
    case Qt::Key_PageDown:
    case Qt::Key_Right:
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Action::Next;
    case Qt::Key_PageUp:
    case Qt::Key_Left:
        return Action::Back;
    case Qt::Key_B:
    case Qt::Key_Period:
        return Action::Blank;
    case Qt::Key_F5:
        return Action::FullScreen;
    case Qt::Key_Escape:
        return Action::LeaveFullScreen;
    default:
        return Action::None;
    }
}

QString PresenterKeyMap::helpLine()
{
    return QStringLiteral("발표 리모컨·키보드: PageDown/→/Space/Enter 다음, PageUp/← 이전,\n"
                          "B/. 검은 화면, F5 전체 화면, Esc 전체 화면 끝내기");
}

} // namespace kelvora
