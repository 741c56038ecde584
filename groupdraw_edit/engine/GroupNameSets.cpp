/*
 * Holds the ready sets of group names and converts between a list of names and the text in the
 * input line. setOf finds which set a stored list came from by comparing it with the beginning of
 * each set, so no set index has to be stored with the names. parseTyped and joinTyped are the two
 * directions of the conversion.
 */
#include "groupdraw_edit/engine/GroupNameSets.h"

#include <algorithm>

namespace kelvora::GroupNameSets {
namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string trimmed(const std::string& text)
{
    // The two ends move towards each other and stop when they meet, so text made only of blanks
    // gives an empty string.
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && isBlank(text[first]))
        ++first;
    while (last > first && isBlank(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

} // namespace

const std::vector<Set>& all()
{
    // Built on the first call and shared afterwards. setOf returns positions in this list, and the
    // entry without names stands for the defaults.
    static const std::vector<Set> sets = {
        {"기본 (1모둠, 2모둠…)", {}},
        {"과일",
         {"사과", "포도", "딸기", "수박", "참외", "귤", "바나나", "복숭아", "키위", "망고", "자두", "배", "감", "레몬",
          "체리"}},
        {"색깔",
         {"빨강", "주황", "노랑", "초록", "파랑", "남색", "보라", "분홍", "하늘색", "연두", "갈색", "회색", "검정",
          "하양", "금색"}},
        {"동물",
         {"호랑이", "사자", "토끼", "곰", "여우", "펭귄", "코끼리", "기린", "다람쥐", "고래", "돌고래", "부엉이",
          "거북이", "판다", "사슴"}},
        {"꽃",
         {"장미", "해바라기", "튤립", "민들레", "개나리", "진달래", "무궁화", "국화", "백합", "코스모스", "벚꽃",
          "라일락", "수선화", "동백", "연꽃"}},
    };
    return sets;
}

int setOf(const std::vector<std::string>& names)
{
    const auto& sets = all();
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const auto& set = sets[i].names;
        // The length is compared first because std::equal reads as many names from the set as the
        // document has. "사과, 포도" gives 1, while "포도" alone gives -1, as it is not the first fruit.
        if (names.empty() ? set.empty()
                          : names.size() <= set.size() && std::equal(names.begin(), names.end(), set.begin()))
            return static_cast<int>(i);
    }
    return -1;
}

std::vector<std::string> parseTyped(const std::string& text, std::size_t maxNames)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    // "가, ,나," is cut into 가, an empty name, 나 and another empty name; the last is dropped below
    // and the inner one stays to hold its place. Empty text ends as an empty list.
    while (names.size() < maxNames) {
        const std::size_t comma = text.find(',', start);
        names.push_back(trimmed(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    // Trailing empty names say nothing the defaults do not.
    while (!names.empty() && names.back().empty())
        names.pop_back();
    return names;
}

std::string joinTyped(const std::vector<std::string>& names)
{
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i ? ", " : "") + names[i];
    return text;
}

} // namespace kelvora::GroupNameSets
