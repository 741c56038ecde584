/*
 * Edits a VoteList of fixed slots through a position, current_. After each call list_.count is at
 * least 1 and current_ lies below it; currentItem() and item() index without a check and rely on
 * that. reset() establishes both, and the other methods keep them.
 */
#include "ballot_edit/engine/VoteListEditor.h"

#include <algorithm>

namespace kelvora {

VoteListEditor::VoteListEditor(VoteList list)
{
    reset(std::move(list));
}

void VoteListEditor::reset(VoteList list)
{
    list_ = std::move(list);
    list_.count = std::clamp(list_.count, 1, VoteList::MaxItems);
    for (auto& slot : list_.items)
        slot.answerCount = std::clamp(slot.answerCount, 0, VoteList::MaxAnswers);
    current_ = 0;
}

const VoteList::Item& VoteListEditor::currentItem() const
{
    return list_.items[static_cast<std::size_t>(current_)];
}

std::string VoteListEditor::itemLabel() const
{
    return std::to_string(current_ + 1) + " / " + std::to_string(list_.count);
}

void VoteListEditor::goBack()
{
    if (canGoBack())
        --current_;
}

void VoteListEditor::goForward()
{
    if (canGoForward())
        ++current_;
}

bool VoteListEditor::addItem()
{
    if (itemsFull())
        return false;
    ++list_.count;
    current_ = list_.count - 1;
    // The slot may still hold an item left beyond the count in an opened file.
    item() = {};
    return true;
}

void VoteListEditor::deleteCurrentItem()
{
    const auto first = list_.items.begin() + current_;
    const auto end = list_.items.begin() + list_.count;
    // Deleting A from A, B, C gives B, C, C, and then the last slot is emptied. With one item
    // nothing moves and just the emptying remains.
    std::move(first + 1, end, first);
    *(end - 1) = {};
    if (list_.count > 1) {
        --list_.count;
        current_ = std::min(current_, list_.count - 1);
    }
}

void VoteListEditor::setQuestion(std::string question)
{
    item().question = std::move(question);
}

bool VoteListEditor::addAnswer(std::string answer)
{
    if (answersFull())
        return false;
    VoteList::Item& shown = item();
    shown.answers[static_cast<std::size_t>(shown.answerCount)] = std::move(answer);
    ++shown.answerCount;
    return true;
}

int VoteListEditor::deleteAnswer(int index)
{
    VoteList::Item& shown = item();
    if (index < 0 || index >= shown.answerCount)
        return -1;
    const auto first = shown.answers.begin() + index;
    const auto end = shown.answers.begin() + shown.answerCount;
    std::move(first + 1, end, first);
    *(end - 1) = {};
    --shown.answerCount;
    // Deleting index 2 of three gives min(2, 1) = 1; deleting the only answer gives min(0, -1) =
    // -1.
    return std::min(index, shown.answerCount - 1);
}

} // namespace kelvora
