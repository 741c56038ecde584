/*
 * Stores four launcher options as one character each, told apart by position alone, so read and
 * write must keep the same order.
 */
#include "core/LauncherSettings.h"

#include "core/FileIo.h"

namespace kelvora {

namespace {

// A character the file does not have is not "0" either, so it sets its option.
bool flagAt(std::string_view bytes, std::size_t position)
{
    return position >= bytes.size() || bytes[position] != '0';
}

char flagCharacter(bool value)
{
    return value ? '1' : '0';
}

} // namespace

LauncherSettings LauncherSettings::read(std::string_view bytes)
{
    // The bytes "01" give false, true, true, true.
    return {flagAt(bytes, 0), flagAt(bytes, 1), flagAt(bytes, 2), flagAt(bytes, 3)};
}

LauncherSettings LauncherSettings::load(const std::string& path)
{
    // Bytes that come back empty are not a failure: read turns them into four set options, tray
    // options included.
    const auto bytes = readFileBytes(path, 4);
    return bytes ? read(*bytes) : LauncherSettings {};
}

std::string LauncherSettings::write() const
{
    return {flagCharacter(checkUpdateAtStart), flagCharacter(fetchNoticeAtStart), flagCharacter(useTrayIcon),
            flagCharacter(hideInTrayOnStart)};
}

bool LauncherSettings::save(const std::string& path) const
{
    return saveFileAtomically(path, write());
}

} // namespace kelvora
