#pragma once

class QKeyEvent;

namespace kelvora {

// What a stage does with a presenter's "next" and "back" (PresenterKeyMap). Each returns
// whether the stage acted; a key the stage does not act on goes on to the control that
// has the keyboard, as it would without a remote.
class PresenterStage {
public:
    virtual ~PresenterStage() = default;

    virtual bool presenterNext() = 0;
    virtual bool presenterBack() { return false; }
    // A key the control holding the keyboard reads itself (the vote's call panel reads
    // Enter) goes to that control untouched.
    virtual bool readsKey(const QKeyEvent&) const { return false; }
};

} // namespace kelvora
