/*
 * Checks the editing rules of a vote list that keeps its items in fixed slots, with a count saying
 * how many are in use. Helpers build lists with predictable text, bring an editor to a chosen item
 * and turn the used slots into plain vectors. Both kinds of deletion run one test body over a
 * table of cases, while the other tests walk an editor through a sequence of calls and read its
 * state afterwards. Slots past the count are compared as well, because leftovers there do not show
 * in the used part.
 */
#include "ballot_edit/engine/VoteListEditor.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace kelvora;

namespace {

// A list whose items are named by their questions; every item gets one answer "a" + name.
VoteList listOf(const std::vector<std::string>& questions)
{
    VoteList list;
    // The slots from here on keep their default content. The loop does not check the size, so pass
    // no more names than there are slots.
    list.count = static_cast<int>(questions.size());
    for (std::size_t i = 0; i < questions.size(); ++i) {
        list.items[i].question = questions[i];
        list.items[i].answerCount = 1;
        list.items[i].answers[0] = "a" + questions[i];
    }
    return list;
}

std::vector<std::string> questions(const VoteList& list)
{
    // Stops at the count, so leftovers in later slots do not appear in the result.
    std::vector<std::string> result;
    for (int i = 0; i < list.count; ++i)
        result.push_back(list.items[static_cast<std::size_t>(i)].question);
    return result;
}

std::vector<std::string> answers(const VoteList::Item& item)
{
    // Needs an answerCount between 0 and the number of answer slots, as it is used as an iterator
    // offset.
    return {item.answers.begin(), item.answers.begin() + item.answerCount};
}

VoteListEditor editorOn(VoteList list, int item)
{
    // A new editor starts on the first item, so a zero-based item number equals the number of
    // steps forward.
    VoteListEditor editor(std::move(list));
    for (int i = 0; i < item; ++i)
        editor.goForward();
    return editor;
}

} // namespace

TEST(VoteListEditorTest, NewEditorShowsOneEmptyItemWithoutNavigation)
{
    const VoteListEditor editor;
    // The label counts from 1, whereas current() counts from 0.
    EXPECT_EQ(editor.itemLabel(), "1 / 1");
    EXPECT_FALSE(editor.canGoBack());
    EXPECT_FALSE(editor.canGoForward());
    EXPECT_EQ(editor.currentItem(), VoteList::Item {});
}

TEST(VoteListEditorTest, NavigationStopsAtBothEnds)
{
    VoteListEditor editor(listOf({"A", "B", "C"}));
    // Already on the first item, so this step must change nothing.
    editor.goBack();
    EXPECT_EQ(editor.current(), 0);
    editor.goForward();
    editor.goForward();
    EXPECT_EQ(editor.itemLabel(), "3 / 3");
    EXPECT_TRUE(editor.canGoBack());
    EXPECT_FALSE(editor.canGoForward());
    // The same at the other end: the view stays on index 2.
    editor.goForward();
    EXPECT_EQ(editor.current(), 2);
    EXPECT_EQ(editor.currentItem().question, "C");
}

// Both positions are zero-based, and after lists the questions of the used slots only.
struct DeleteItemCase {
    const char* name;
    std::vector<std::string> before;
    int current;
    std::vector<std::string> after;
    int currentAfter;
};

// Lists and failures name the case, not its bytes.
void PrintTo(const DeleteItemCase& c, std::ostream* out)
{
    *out << c.name;
}

class DeleteItemTest : public testing::TestWithParam<DeleteItemCase> { };

TEST_P(DeleteItemTest, MovesLaterItemsDownAndKeepsTheViewInRange)
{
    const DeleteItemCase& c = GetParam();
    // Cases may name at most four items, because the fifth slot is filled by hand below.
    VoteList list = listOf(c.before);
    // Data in a slot beyond the item count is no part of the list and stays.
    list.items[4].question = "beyond";
    VoteListEditor editor = editorOn(list, c.current);

    editor.deleteCurrentItem();

    EXPECT_EQ(questions(editor.list()), c.after);
    EXPECT_EQ(editor.current(), c.currentAfter);
    // Deleting frees the last used slot: with three items that is slot 2. With a single item it is
    // slot 0, which stays in use but is emptied.
    const int freed = static_cast<int>(c.before.size()) - 1;
    EXPECT_EQ(editor.list().items[static_cast<std::size_t>(freed)], VoteList::Item {});
    EXPECT_EQ(editor.list().items[4].question, "beyond");
    // Each item keeps its own answers when it moves.
    for (const auto& item : editor.list().items) {
        // Skips emptied slots and the "beyond" slot, which has a question but no answers.
        if (item.answerCount > 0) {
            EXPECT_EQ(item.answers[0], "a" + item.question);
        }
    }
}

// Deleting index 1 of A, B, C moves C into slot 1, so the view stays at 1. Deleting index 2 leaves
// nothing there, so the view falls back to 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeleteItemTest,
    testing::Values(DeleteItemCase {"OnlyItemIsEmptied", {"A"}, 0, {""}, 0},
                    DeleteItemCase {"FirstOfThree", {"A", "B", "C"}, 0, {"B", "C"}, 0},
                    DeleteItemCase {"SecondOfThreeShowsFormerThird", {"A", "B", "C"}, 1, {"A", "C"}, 1},
                    DeleteItemCase {"LastOfThreeShowsNewLast", {"A", "B", "C"}, 2, {"A", "B"}, 1},
                    DeleteItemCase {"LastOfFive", {"A", "B", "C", "D"}, 3, {"A", "B", "C"}, 2}),
    [](const testing::TestParamInfo<DeleteItemCase>& info) { return std::string(info.param.name); });

TEST(VoteListEditorTest, DeletingTheOnlyItemLeavesOneEmptyItem)
{
    VoteListEditor editor(listOf({"A"}));
    editor.deleteCurrentItem();
    EXPECT_EQ(editor.itemLabel(), "1 / 1");
    EXPECT_EQ(editor.currentItem(), VoteList::Item {});
}

TEST(VoteListEditorTest, AddItemShowsAnEmptiedNewLastItemUpToFive)
{
    VoteList list = listOf({"A", "B"});
    // A slot beyond the count may hold data from a file; a new item starts empty all the same.
    list.items[2].question = "old";
    list.items[2].answerCount = 1;
    VoteListEditor editor(list);

    // The checks below rely on this third item, so the test ends here if it is refused.
    ASSERT_TRUE(editor.addItem());
    EXPECT_EQ(editor.itemLabel(), "3 / 3");
    EXPECT_EQ(editor.currentItem(), VoteList::Item {});

    EXPECT_TRUE(editor.addItem());
    EXPECT_TRUE(editor.addItem());
    EXPECT_EQ(editor.itemLabel(), "5 / 5");
    EXPECT_TRUE(editor.itemsFull());
    // Leaves the last item, so that a refused add which still moved the view would be noticed: the
    // index must remain 3.
    editor.goBack();
    const VoteList before = editor.list();
    EXPECT_FALSE(editor.addItem());
    EXPECT_EQ(editor.list(), before);
    EXPECT_EQ(editor.current(), 3);
}

TEST(VoteListEditorTest, TakesTenAnswersIncludingEmptyOnesAndRefusesTheEleventh)
{
    VoteListEditor editor;
    // The answer at index 3 is empty and must take up a slot like the others.
    for (int i = 0; i < VoteList::MaxAnswers; ++i)
        ASSERT_TRUE(editor.addAnswer(i == 3 ? "" : std::to_string(i)));
    EXPECT_EQ(editor.currentItem().answerCount, 10);
    EXPECT_EQ(editor.currentItem().answers[3], "");
    EXPECT_TRUE(editor.answersFull());

    // A copy of the full list, to show that the refused answer changes nothing.
    const VoteList before = editor.list();
    EXPECT_FALSE(editor.addAnswer("x"));
    EXPECT_EQ(editor.list(), before);
}

TEST(VoteListEditorTest, QuestionAndAnswersGoToTheItemOnScreen)
{
    VoteListEditor editor(listOf({"A", "B"}));
    editor.goForward();
    editor.setQuestion("새 문제");
    editor.addAnswer("찬성");
    EXPECT_EQ(editor.list().items[1].question, "새 문제");
    // The new answer is appended behind the one that listOf gave the item.
    EXPECT_EQ(answers(editor.list().items[1]), (std::vector<std::string> {"aB", "찬성"}));
    EXPECT_EQ(editor.list().items[0], listOf({"A"}).items[0]);
}

// The last field is the expected return value of deleteAnswer: the index to select next, or -1 for
// none.
struct DeleteAnswerCase {
    const char* name;
    std::vector<std::string> before;
    int index;
    std::vector<std::string> after;
    int selection;
};

// GoogleTest finds this overload through the argument's namespace, so it has to stay beside the
// type.
void PrintTo(const DeleteAnswerCase& c, std::ostream* out)
{
    *out << c.name;
}

class DeleteAnswerTest : public testing::TestWithParam<DeleteAnswerCase> { };

TEST_P(DeleteAnswerTest, MovesLaterAnswersUpAndPicksTheSelection)
{
    const DeleteAnswerCase& c = GetParam();
    VoteListEditor editor;
    for (const auto& answer : c.before)
        editor.addAnswer(answer);

    EXPECT_EQ(editor.deleteAnswer(c.index), c.selection);

    EXPECT_EQ(answers(editor.currentItem()), c.after);
    // The slot freed at the end must be cleared, not just left outside the count.
    for (std::size_t i = c.after.size(); i < VoteList::MaxAnswers; ++i)
        EXPECT_EQ(editor.currentItem().answers[i], "");
}

// Index 2 of two answers and index -1 both name no answer: the list stays as it is and the result
// is -1.
INSTANTIATE_TEST_SUITE_P(Cases, DeleteAnswerTest,
                         testing::Values(DeleteAnswerCase {"MiddleKeepsPosition", {"a", "b", "c"}, 1, {"a", "c"}, 1},
                                         DeleteAnswerCase {"LastMovesToNewLast", {"a", "b", "c"}, 2, {"a", "b"}, 1},
                                         DeleteAnswerCase {"OnlyLeavesNone", {"a"}, 0, {}, -1},
                                         DeleteAnswerCase {"TenthOfTen",
                                                           {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"},
                                                           9,
                                                           {"1", "2", "3", "4", "5", "6", "7", "8", "9"},
                                                           8},
                                         DeleteAnswerCase {"NoAnswerAtIndex", {"a", "b"}, 2, {"a", "b"}, -1},
                                         DeleteAnswerCase {"NoSelection", {"a", "b"}, -1, {"a", "b"}, -1}),
                         [](const testing::TestParamInfo<DeleteAnswerCase>& info) {
                             // The name becomes part of the test's name, so it must be unique
                             // within the table and contain no spaces or punctuation.
                             return std::string(info.param.name);
                         });

TEST(VoteListEditorTest, ResetShowsFirstItemAndBringsDamagedCountsIntoRange)
{
    // Starts on the third item, so the first reset has a position to bring back to 0.
    VoteListEditor editor(listOf({"A", "B", "C"}));
    editor.goForward();
    editor.goForward();

    struct Case {
        int count;
        int answerCount;
        int countAfter;
        int answerCountAfter;
    };
    // Item counts end up within 1 to 5 and answer counts within 0 to 10: 9 becomes 5, 0 becomes 1,
    // and -4 becomes 0.
    for (const Case c : {Case {3, 2, 3, 2}, Case {0, -4, 1, 0}, Case {-7, 0, 1, 0}, Case {9, 11, 5, 10}}) {
        VoteList list;
        list.count = c.count;
        // Slot 4 lies outside the count in the first three cases, so answer counts of unused slots
        // must be corrected too.
        list.items[4].answerCount = c.answerCount;
        editor.reset(list);
        EXPECT_EQ(editor.current(), 0);
        EXPECT_EQ(editor.list().count, c.countAfter) << c.count;
        EXPECT_EQ(editor.list().items[4].answerCount, c.answerCountAfter) << c.answerCount;
    }
}
