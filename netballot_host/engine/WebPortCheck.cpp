/*
 * Checks the web port for two uses: port() gives the value, problem() the text to show. Both apply
 * the same range and the same comparison with votePort, so a change to one rule must be made in
 * both.
 */
#include "netballot_host/engine/WebPortCheck.h"

#include "core/DecimalNumber.h"

namespace kelvora::WebPortCheck {

std::optional<int> port(std::string_view text, int votePort)
{
    const int value = readDecimalPrefix(text);
    if (value < 1 || value > 65535 || value == votePort)
        return std::nullopt;
    return value;
}

std::optional<std::string> problem(std::string_view text, int votePort)
{
    const int value = readDecimalPrefix(text);
    if (value < 1 || value > 65535)
        return std::string("웹 포트 번호가 올바르지 않습니다.\n1부터 65535 사이의 숫자를 입력해 주세요.");
    if (value == votePort)
        return std::string("웹 포트 번호가 포트 번호와 같습니다.\n두 포트 번호를 서로 다르게 입력해 주세요.");
    return std::nullopt;
}

} // namespace kelvora::WebPortCheck
