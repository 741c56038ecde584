/*
 * Supplies the Korean captions of the placement methods and orders; a caption's position is the
 * setting's value, so entries must not be reordered.
 */
#include "core/SeatingSettings.h"

namespace kelvora {

std::vector<std::string> SeatingSettings::methodTexts()
{
    return {"자동 랜덤", "제비 뽑기", "자동 뒤섞기"};
}

// Must keep as many entries as OrderCount, 11.
std::vector<std::string> SeatingSettings::orderTexts()
{
    return {"학생 목록 순서대로",
            "학생 목록 순서의 반대로",
            "번호 순서대로",
            "번호 순서의 반대로",
            "이름 순서대로",
            "이름 순서의 반대로",
            "비고 순서대로(작은것부터, 문자열)",
            "비고 순서대로(큰것부터, 문자열)",
            "비고 순서대로(작은것부터, 숫자)",
            "비고 순서대로(큰것부터, 숫자)",
            "무작위 순서"};
}

} // namespace kelvora
