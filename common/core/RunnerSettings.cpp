#include "core/RunnerSettings.h"

#include "core/FileIo.h"

namespace kelvora {

namespace {

// A character the file does not have is not "0" either, so it sets its flag.
bool flagAt(std::string_view bytes, std::size_t position)
{
    return position >= bytes.size() || bytes[position] != '0';
}

} // namespace

RunnerSettings RunnerSettings::read(std::string_view bytes)
{
    return {flagAt(bytes, 0), flagAt(bytes, 1)};
}

RunnerSettings RunnerSettings::load(const std::string& path)
{
    const auto bytes = readFileBytes(path, 2);
    return bytes ? read(*bytes) : RunnerSettings {};
}

std::string RunnerSettings::write() const
{
    return {soundsOff ? '1' : '0', windowMode ? '1' : '0'};
}

bool RunnerSettings::save(const std::string& path) const
{
    return saveFileAtomically(path, write());
}

} // namespace kelvora
