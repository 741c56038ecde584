/*
 * Normalises line ends once, when the reader is built, then serves lines and fields from that
 * private copy. The reads share one position that only moves forward, so line and field reads can
 * be mixed, each continuing where the last one stopped. At the end of the bytes they return empty
 * values.
 */
#include "core/ByteReader.h"

#include <algorithm>
#include <cstring>

namespace kelvora {

ByteReader::ByteReader(std::string_view fileBytes) : bytes_(textMode(fileBytes)) { }

std::string ByteReader::textMode(std::string_view fileBytes)
{
    std::string bytes;
    bytes.reserve(fileBytes.size());
    while (!fileBytes.empty()) {
        const std::size_t lineEnd = fileBytes.find("\r\n");
        if (lineEnd == std::string_view::npos) {
            bytes += fileBytes;
            break;
        }
        bytes += fileBytes.substr(0, lineEnd);
        // Drops the CR alone: the LF stays in front and is copied with the next piece. A CR with
        // no LF after it is kept.
        fileBytes.remove_prefix(lineEnd + 1);
    }
    return bytes;
}

std::string ByteReader::readLine()
{
    const std::size_t limit = std::min(remaining(), MaxLineBytes);
    std::size_t length = 0;
    while (length < limit) {
        if (bytes_[position_ + length++] == '\n')
            break;
    }
    std::string line = bytes_.substr(position_, length);
    position_ += length;
    return line;
}

std::string ByteReader::readTextLine()
{
    std::string line = readLine();
    const std::size_t end = line.find_first_of("\r\n");
    if (end != std::string::npos)
        line.resize(end);
    return line;
}

std::string ByteReader::readField(std::size_t limit)
{
    return std::string(readFieldView(limit));
}

std::string_view ByteReader::readFieldView(std::size_t limit)
{
    // Empty fields are the most common of all in a block of cells.
    if (limit > 0 && position_ < bytes_.size() && bytes_[position_] == ';') {
        ++position_;
        return {};
    }
    const std::size_t window = std::min(limit, remaining());
    const char* start = bytes_.data() + position_;
    const auto* separator = static_cast<const char*>(std::memchr(start, ';', window));
    // No separator within the window: with limit 3, "abc;" gives "abc" and leaves the ";", so the
    // next read returns an empty field, while "ab;" is consumed whole.
    if (!separator) {
        position_ += window;
        return std::string_view(start, window);
    }
    const auto length = static_cast<std::size_t>(separator - start);
    position_ += length + 1;
    return std::string_view(start, length);
}

} // namespace kelvora
