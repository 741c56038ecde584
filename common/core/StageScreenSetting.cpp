/*
 * Turns the stage screen setting into a short text record and back. Reading cuts the bytes into
 * fields, decodes the name and passes everything through chosen(), so a record from a file meets
 * the same checks as a choice made in the program. A record that fails one check becomes automatic
 * as a whole.
 */
#include "core/StageScreenSetting.h"

#include "core/Cp949.h"
#include "core/DecimalNumber.h"
#include "core/FileIo.h"

#include <optional>
#include <vector>

namespace kelvora {

namespace {

bool storable(std::string_view name)
{
    return name.size() <= StageScreenSetting::MaxNameBytes && name.find_first_of(";\r\n") == std::string_view::npos &&
        cp949::canEncode(name);
}

std::optional<std::vector<std::string_view>> fields(std::string_view bytes, std::size_t count)
{
    std::vector<std::string_view> found;
    while (found.size() < count) {
        const auto end = bytes.find(';');
        if (end == std::string_view::npos)
            return std::nullopt;
        found.push_back(bytes.substr(0, end));
        bytes.remove_prefix(end + 1);
    }
    return found;
}

} // namespace

StageScreenSetting StageScreenSetting::chosen(std::string_view name, int width, int height)
{
    if (name.empty() || !storable(name) || width <= 0 || height <= 0)
        return {};
    return {std::string(name), width, height};
}

StageScreenSetting StageScreenSetting::read(std::string_view bytes)
{
    // Cutting before decoding works because no two-byte CP949 character contains the byte of ";".
    const auto parts = fields(bytes, 3);
    if (!parts)
        return {};
    const std::string name = cp949::toUtf8((*parts)[0]);
    return chosen(name, readDecimalPrefix((*parts)[1]), readDecimalPrefix((*parts)[2]));
}

StageScreenSetting StageScreenSetting::load(const std::string& path)
{
    // The longest record fits the limit: 200 name bytes, two sizes of up to 10 digits and three
    // ";" make 223.
    const auto bytes = readFileBytes(path, MaxFileBytes);
    return bytes ? read(*bytes) : StageScreenSetting {};
}

std::string StageScreenSetting::write() const
{
    if (isAutomatic())
        return ";0;0;";
    return cp949::fromUtf8Lossy(name) + ";" + std::to_string(width) + ";" + std::to_string(height) + ";";
}

bool StageScreenSetting::save(const std::string& path) const
{
    return saveFileAtomically(path, write());
}

} // namespace kelvora
