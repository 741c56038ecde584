/*
 * Decides whether a start may go ahead, from the vote list and the port as typed. problem() tests
 * the vote list first and the port second, so when both fail only the text about the vote list
 * comes back.
 */
#include "netballot_host/engine/StartCheck.h"

#include "core/DecimalNumber.h"

namespace kelvora::StartCheck {

std::optional<int> port(std::string_view text)
{
    const int value = readDecimalPrefix(text);
    if (value < 1 || value > 65535)
        return std::nullopt;
    return value;
}

bool isSound(const VoteList& votes)
{
    // The count is tested before the loop because it bounds the index into items; a larger one
    // would read past their end.
    if (votes.count < 1 || votes.count > VoteList::MaxItems)
        return false;
    for (int item = 0; item < votes.count; ++item) {
        const int answers = votes.items[static_cast<std::size_t>(item)].answerCount;
        if (answers < 1 || answers > VoteList::MaxAnswers)
            return false;
    }
    return true;
}

std::optional<std::string> problem(const VoteList& votes, std::string_view portText)
{
    if (!isSound(votes))
        return std::string("투표 내용을 보낼 수 없는 파일입니다.\n"
                           "투표 항목은 1개에서 5개까지, 항목마다 답은 1개에서 10개까지 있어야 합니다.\n"
                           "투표 편집기에서 파일을 고친 뒤 다시 열어 주세요.");
    if (!port(portText))
        return std::string("포트 번호가 올바르지 않습니다.\n1부터 65535 사이의 숫자를 입력해 주세요.");
    return std::nullopt;
}

} // namespace kelvora::StartCheck
