#pragma once

#include "core/VoteList.h"

#include <string>

namespace kelvora {

// The vote editor's rules over a vote list: which item is on screen, and adding and
// deleting items and answers. The window shows what this holds and nothing more.
class VoteListEditor {
public:
    explicit VoteListEditor(VoteList list = {});

    // Takes a new or freshly read list and shows its first item. Counts a damaged file may
    // hold are brought into range, so no edit ever reaches outside the five slots.
    void reset(VoteList list);

    const VoteList& list() const { return list_; }
    int current() const { return current_; }
    const VoteList::Item& currentItem() const;

    // "2 / 3": the item on screen and the item count.
    std::string itemLabel() const;
    bool canGoBack() const { return current_ > 0; }
    bool canGoForward() const { return current_ < list_.count - 1; }
    bool itemsFull() const { return list_.count >= VoteList::MaxItems; }
    bool answersFull() const { return currentItem().answerCount >= VoteList::MaxAnswers; }

    void goBack();
    void goForward();

    // Appends an empty item and shows it; false, and nothing changes, when five are there.
    bool addItem();
    // The items after the one on screen move down. The only item is emptied instead; the
    // view stays on the same position, or on the new last item when the last one went.
    void deleteCurrentItem();

    void setQuestion(std::string question);
    // Appends an answer, also an empty one; false, and nothing changes, when ten are there.
    bool addAnswer(std::string answer);
    // Deletes answer `index` (0-based) of the item on screen and returns the answer to
    // select afterwards: the same position, the new last one, or -1 when none is left.
    // An index without an answer changes nothing and returns -1.
    int deleteAnswer(int index);

private:
    VoteList::Item& item() { return list_.items[static_cast<std::size_t>(current_)]; }

    VoteList list_;
    int current_ = 0;
};

} // namespace kelvora
