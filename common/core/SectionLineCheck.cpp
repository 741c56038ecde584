/*
 * Stands between the file writers and the disk: bytes with a line too long to be read back in one
 * piece are refused with a text for the teacher, and the others go on to saveFile(). The scan
 * remembers the last marker it passed, and that marker selects the wording of the refusal.
 */
#include "core/SectionLineCheck.h"

#include "core/FileIo.h"

namespace kelvora {
namespace {

struct Part {
    std::string_view marker;
    // The part of the file, with its subject particle.
    std::string_view subject;
    std::string_view advice;
};

// Looked up by the exact marker, "@"s included. A section without an entry gets the general
// wording in refusal().
constexpr Part Parts[] = {
    {"@studentlist@", "학생 목록이", "학생 수를 줄이거나 이름과 비고를 줄인 뒤 다시 저장해 주세요."},
    {"@danglist@", "당번 목록이", "당번 수를 줄이거나 당번 이름을 줄인 뒤 다시 저장해 주세요."},
    {"@electlist@", "투표 문제와 보기가", "문제와 보기를 줄인 뒤 다시 저장해 주세요."},
    {"@seatlist@", "자리 배치 정보가", "자리 배치를 다시 확인한 뒤 저장해 주세요."},
    {"@sound@", "배경 음악 파일의 경로가", "더 짧은 경로에 있는 파일을 골라 주세요."},
    {"@image@", "배경 그림 파일의 경로가", "더 짧은 경로에 있는 파일을 골라 주세요."},
    {"@setup@", "설정이", "설정을 다시 확인한 뒤 저장해 주세요."},
    {"@information@", "설명이", "설명을 줄인 뒤 다시 저장해 주세요."},
};

std::string withThousands(std::size_t value)
{
    std::string digits = std::to_string(value);
    // Goes from right to left so that an inserted comma does not shift the places still to come:
    // 1234567 becomes 1234,567 at 4 and 1,234,567 at 1. Three digits start at 0 and get none.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
}

bool isMarker(std::string_view line)
{
    // The size test keeps "@" and "@@" from counting as markers.
    return line.size() > 2 && line.front() == '@' && line.back() == '@';
}

} // namespace

std::optional<SectionLineCheck::OverlongLine> SectionLineCheck::firstOverlongLine(std::string_view fileBytes)
{
    // Readers end a line at every LF, with or without its CR.
    std::string_view marker;
    while (!fileBytes.empty()) {
        const std::size_t end = fileBytes.find('\n');
        std::string_view line = fileBytes.substr(0, end);
        // A CR belongs to the line end only when an LF follows; at the end of the file it counts
        // as content.
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Tested before the marker is updated, so an overlong line is charged to the section it
        // stands in, even if it begins and ends with "@".
        if (line.size() > MaxContentBytes)
            return OverlongLine {std::string(marker), line.size()};
        if (isMarker(line))
            marker = line;
        if (end == std::string_view::npos)
            break;
        fileBytes.remove_prefix(end + 1);
    }
    return std::nullopt;
}

std::string SectionLineCheck::refusal(const OverlongLine& line)
{
    // These texts stay for a line before the first marker, where the marker is empty and matches
    // no entry.
    std::string_view subject = "파일의 한 줄이";
    std::string_view advice = "내용을 줄인 뒤 다시 저장해 주세요.";
    for (const Part& part : Parts) {
        if (part.marker == line.marker) {
            subject = part.subject;
            advice = part.advice;
        }
    }
    std::string text(subject);
    text += " 너무 길어 저장하지 않았습니다.\n파일의 한 줄에는 ";
    text += withThousands(MaxContentBytes) + "바이트까지 담을 수 있는데, 지금은 " + withThousands(line.bytes) +
        "바이트입니다.\n";
    text += advice;
    return text;
}

SaveResult SectionLineCheck::save(const std::string& path, std::string_view fileBytes)
{
    if (const auto overlong = firstOverlongLine(fileBytes))
        return SaveResult::failed(refusal(*overlong));
    return saveFile(path, fileBytes);
}

} // namespace kelvora
