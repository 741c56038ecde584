/*
 * Builds the whole table as one string in memory, item by item, from the same ResultItemSummary
 * the screen uses; saving it is the caller's task.
 */
#include "ballot_results/engine/VoteResultCsv.h"

#include "ballot_results/engine/ResultItemSummary.h"

#include "core/CsvFormulaGuard.h"
#include "core/VoteBounds.h"

namespace kelvora {

std::string VoteResultCsv::field(const std::string& cell)
{
    return CsvFormulaGuard::exportField(cell);
}

std::string VoteResultCsv::write(const VoteResult& result)
{
    std::string csv = "\xEF\xBB\xBF";
    csv += "질문,답,득표수,순위\r\n";
    for (int item = 0; item < VoteBounds::itemCount(result.votes); ++item) {
        const ResultItemSummary summary = ResultItemSummary::of(result, item);
        // An item without answers still names its question, with the other cells empty.
        if (summary.rows.empty())
            csv += field(summary.question) + ",,,\r\n";
        // Uses the bare answer, not the label with its mark; votes and rank are integers and need
        // no quoting.
        for (const ResultItemSummary::Row& row : summary.rows) {
            csv += field(summary.question) + "," + field(row.answer) + "," + std::to_string(row.votes) + "," +
                std::to_string(row.rank) + "\r\n";
        }
    }
    return csv;
}

} // namespace kelvora
