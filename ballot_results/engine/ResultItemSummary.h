#pragma once

#include "core/VoteResult.h"

#include <string>
#include <vector>

namespace kelvora {

// One vote item of a stored result as the viewer shows it: the question, the number of
// voters (the sum of the item's ten tallies), the bars' maximum and one row per answer
// with its votes and rank. Counts of a damaged file are taken as far as the tables go.
struct ResultItemSummary {
    struct Row {
        // Answer mark, a space and the answer text: "① 사과".
        std::string label;
        std::string answer;
        int votes = 0;
        int rank = 1;
        std::string rankLabel;
    };

    std::string question;
    int voters = 0;
    // The voters, or 1 when nobody voted.
    int barMaximum = 1;
    std::vector<Row> rows;

    // `item` is 0-based; an item outside the five slots has no rows.
    static ResultItemSummary of(const VoteResult& result, int item);
};

} // namespace kelvora
