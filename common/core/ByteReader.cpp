#include "core/ByteReader.h"

namespace kelvora {

ByteReader::ByteReader(std::string_view fileBytes)
{
    bytes_.reserve(fileBytes.size());
    for (std::size_t i = 0; i < fileBytes.size(); ++i) {
        if (fileBytes[i] == '\r' && i + 1 < fileBytes.size() && fileBytes[i + 1] == '\n')
            continue;
        bytes_ += fileBytes[i];
    }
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
    std::string value;
    std::size_t taken = 0;
    while (taken < limit && !atEnd()) {
        const char c = bytes_[position_++];
        ++taken;
        if (c == ';')
            break;
        value += c;
    }
    return value;
}

} // namespace kelvora
