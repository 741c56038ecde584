#include "kelvora/engine/NoticeText.h"

#include "core/Cp949.h"

namespace kelvora {
namespace {

// Lead bytes of CP949 double-byte characters.
bool isLeadByte(unsigned char byte)
{
    return byte >= 0x81 && byte <= 0xFE;
}

// The bytes up to the last whole character, when `text` was cut short by the byte limit.
std::string_view withoutCutCharacter(std::string_view text)
{
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t width = isLeadByte(static_cast<unsigned char>(text[position])) ? 2 : 1;
        if (position + width > text.size())
            return text.substr(0, position);
        position += width;
    }
    return text;
}

} // namespace

std::string NoticeText::firstLine(std::string_view body)
{
    std::string_view line = body.substr(0, MaxBytes);
    const std::size_t end = line.find_first_of(std::string_view("\n\0", 2));
    if (end != std::string_view::npos)
        line = line.substr(0, end);
    else if (body.size() > MaxBytes)
        line = withoutCutCharacter(line);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return cp949::toUtf8(line);
}

} // namespace kelvora
