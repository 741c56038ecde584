/*
 * Turns one slot of a VoteResult into display values: totals first, then votes, ranks and one row
 * per answer.
 */
#include "ballot_results/engine/ResultItemSummary.h"

#include "core/VoteBounds.h"
#include "core/VoteRanking.h"

namespace kelvora {

ResultItemSummary ResultItemSummary::of(const VoteResult& result, int item)
{
    ResultItemSummary summary;
    if (item < 0 || item >= VoteList::MaxItems)
        return summary;
    const VoteList::Item& slot = result.votes.items[static_cast<std::size_t>(item)];
    summary.question = slot.question;
    // All ten tallies count, including those beyond the item's answers, so the rows' votes can add
    // up to less than voters.
    for (int j = 0; j < VoteList::MaxAnswers; ++j)
        summary.voters += result.tallies.at(item, j);
    summary.barMaximum = summary.voters == 0 ? 1 : summary.voters;

    const int answers = VoteBounds::answerCount(result.votes, item);
    std::vector<int> votes;
    for (int j = 0; j < answers; ++j)
        votes.push_back(result.tallies.at(item, j));
    // Ranking needs all votes of the item at once, hence the separate pass; both vectors share the
    // answers' index.
    const std::vector<int> ranks = VoteRanking::ranks(votes);
    for (int j = 0; j < answers; ++j) {
        Row row;
        row.answer = slot.answers[static_cast<std::size_t>(j)];
        row.label = VoteList::answerMark(j + 1) + " " + row.answer;
        row.votes = votes[static_cast<std::size_t>(j)];
        row.rank = ranks[static_cast<std::size_t>(j)];
        row.rankLabel = VoteRanking::label(row.rank);
        summary.rows.push_back(row);
    }
    return summary;
}

} // namespace kelvora
