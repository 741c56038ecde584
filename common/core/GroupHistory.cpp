/*
 * Keeps past groupings newest first, finds which students shared a group, and converts the rounds
 * to and from one text line. Because the newest round stands at the front, forgetting old ones is
 * a cut at the tail. The three student list changes share one path: each builds a table from old
 * to new position, with 0 for a student who is gone, and hands it to renumber(), which rebuilds
 * the groups.
 */
#include "core/GroupHistory.h"

#include "core/CivilDate.h"
#include "core/DecimalNumber.h"
#include "core/TextSplit.h"

#include <algorithm>
#include <numeric>
#include <set>

namespace kelvora {

void GroupHistory::add(Round round, int memoryLength)
{
    rounds.insert(rounds.begin(), std::move(round));
    keep(memoryLength);
}

void GroupHistory::keep(int memoryLength)
{
    // The lower bound matters for the cast: a negative length would become a huge unsigned number
    // and keep everything. Lengths above MaxRounds are cut to it.
    const auto kept = static_cast<std::size_t>(std::clamp(memoryLength, 0, MaxRounds));
    // Without this test resize() would also grow a short history, filling it with empty rounds.
    if (rounds.size() > kept)
        rounds.resize(kept);
}

std::vector<std::pair<int, int>> GroupHistory::pairsWithin(int memoryLength) const
{
    std::vector<std::pair<int, int>> pairs;
    const auto count = std::min(rounds.size(), static_cast<std::size_t>(std::max(memoryLength, 0)));
    for (std::size_t r = 0; r < count; ++r) {
        for (const auto& group : rounds[r].groups) {
            for (std::size_t i = 0; i < group.size(); ++i) {
                // Starting at i + 1 meets each pair of a group once and never a student with
                // itself. Group {5, 2, 9} gives (2,5), (5,9) and (2,9).
                for (std::size_t j = i + 1; j < group.size(); ++j)
                    pairs.emplace_back(std::min(group[i], group[j]), std::max(group[i], group[j]));
            }
        }
    }
    // unique() removes only neighbouring duplicates, so the sort must come first; students who met
    // in several rounds then appear once.
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    return pairs;
}

void GroupHistory::studentDeleted(int deleted)
{
    // Index 0 stays unused, hence the extra entry. Deleting student 3 when 5 is the largest gives
    // {0, 1, 2, 0, 3, 4}: 3 is gone, 4 and 5 move up.
    std::vector<int> table(static_cast<std::size_t>(std::max(largestStudent(), deleted)) + 1);
    for (int p = 1; p < static_cast<int>(table.size()); ++p)
        table[static_cast<std::size_t>(p)] = p < deleted ? p : p == deleted ? 0 : p - 1;
    renumber(table);
}

void GroupHistory::studentMoved(int from, int to)
{
    // The size covers `from` and `to` even when the history names neither, so the loop below stays
    // inside the table. Moving 2 to 4 gives {0, 1, 4, 2, 3}.
    std::vector<int> table(static_cast<std::size_t>(std::max({largestStudent(), from, to})) + 1);
    std::iota(table.begin(), table.end(), 0);
    for (int p = std::min(from, to); p <= std::max(from, to); ++p)
        table[static_cast<std::size_t>(p)] = p == from ? to : from < to ? p - 1 : p + 1;
    renumber(table);
}

void GroupHistory::keepStudents(int count)
{
    // Positions up to `count` map to themselves; larger ones lie outside the table, which
    // renumber() treats as gone.
    std::vector<int> table(static_cast<std::size_t>(std::max(count, 0)) + 1);
    std::iota(table.begin(), table.end(), 0);
    renumber(table);
}

void GroupHistory::renumber(const std::vector<int>& newPosition)
{
    for (auto& round : rounds) {
        std::vector<std::vector<int>> groups;
        for (const auto& group : round.groups) {
            // Members and groups are rebuilt in their old order, so a grouping still reads as
            // drawn after positions change.
            std::vector<int> members;
            for (const int p : group) {
                const int moved = p > 0 && static_cast<std::size_t>(p) < newPosition.size()
                    ? newPosition[static_cast<std::size_t>(p)]
                    : 0;
                if (moved > 0)
                    members.push_back(moved);
            }
            if (!members.empty())
                groups.push_back(std::move(members));
        }
        round.groups = std::move(groups);
    }
}

int GroupHistory::largestStudent() const
{
    int largest = 0;
    for (const auto& round : rounds) {
        for (const auto& group : round.groups) {
            for (const int p : group)
                largest = std::max(largest, p);
        }
    }
    return largest;
}

std::string GroupHistory::line() const
{
    std::string out;
    for (const auto& round : rounds) {
        out += round.date;
        out += ',';
        for (std::size_t g = 0; g < round.groups.size(); ++g) {
            if (g > 0)
                out += '/';
            for (std::size_t m = 0; m < round.groups[g].size(); ++m) {
                if (m > 0)
                    out += '.';
                out += std::to_string(round.groups[g][m]);
            }
        }
        out += ';';
    }
    return out;
}

GroupHistory GroupHistory::fromLine(std::string_view text, std::vector<std::string>& diagnostics)
{
    GroupHistory history;
    auto fields = splitText(text, ';');
    // The writer ends every round with ";": the empty part after the last one is no round.
    if (!fields.empty() && fields.back().empty())
        fields.pop_back();
    // The line holds the newest round first, so the fields cut from the end are the oldest: of 12
    // rounds the last 2 go.
    if (fields.size() > static_cast<std::size_t>(MaxRounds)) {
        diagnostics.push_back(std::to_string(fields.size() - MaxRounds) + " round(s) beyond " +
                              std::to_string(MaxRounds) + " dropped");
        fields.resize(MaxRounds);
    }
    int badDates = 0;
    int badMembers = 0;
    int emptyRounds = 0;
    for (const auto field : fields) {
        Round round;
        const std::size_t comma = field.find(',');
        // Without a comma the whole field is taken as the date and the groups stay empty, so the
        // round is dropped further down.
        const std::string_view date = field.substr(0, comma);
        if (CivilDate::fromStored(date))
            round.date = std::string(date);
        else
            ++badDates;
        const std::string_view groups = comma == std::string_view::npos ? std::string_view() : field.substr(comma + 1);
        // One set serves all groups of the round: a student named in two groups stays only in the
        // first. "1.7.x/7.2" gives {1, 7} and {2}, with two members dropped.
        std::set<int> seen;
        for (const auto groupText : splitText(groups, '/')) {
            std::vector<int> members;
            for (const auto member : splitText(groupText, '.')) {
                const int p = isPlainNumber(member) ? readDecimalPrefix(member) : 0;
                if (p < 1 || !seen.insert(p).second) {
                    ++badMembers;
                    continue;
                }
                members.push_back(p);
            }
            if (!members.empty())
                round.groups.push_back(std::move(members));
        }
        if (round.groups.empty())
            ++emptyRounds;
        else
            history.rounds.push_back(std::move(round));
    }
    if (emptyRounds > 0)
        diagnostics.push_back(std::to_string(emptyRounds) + " round(s) without groups dropped");
    if (badDates > 0)
        diagnostics.push_back(std::to_string(badDates) + " unreadable round date(s) left empty");
    if (badMembers > 0)
        diagnostics.push_back(std::to_string(badMembers) + " broken or repeated member(s) dropped");
    return history;
}

} // namespace kelvora
