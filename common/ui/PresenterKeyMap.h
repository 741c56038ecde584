#pragma once

#include <QString>

class QKeyEvent;

namespace kelvora {

// The keys of a presenter remote, the same on every stage. Remotes send ordinary key
// presses: PageDown/PageUp (some Right/Left, Space, Enter), "B" or "." for a black
// screen, F5 to start the show and Escape to leave it.
class PresenterKeyMap {
public:
    enum class Action { None, Next, Back, Blank, FullScreen, LeaveFullScreen };

    // What a key press asks for; a held key's repeats and keys with Ctrl or Alt ask nothing.
    static Action action(const QKeyEvent& event);
    static Action action(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // The keys as the help texts list them, in two lines.
    static QString helpLine();
};

} // namespace kelvora
