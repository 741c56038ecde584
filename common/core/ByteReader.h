#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kelvora {

// Reads an activity file's bytes the way every reader of the suite does: whole lines,
// one-value text lines, and ";"-terminated fields with a length limit. The bytes are taken
// in text mode: CR LF reads as a bare LF. Everything read is raw CP949.
class ByteReader {
public:
    // The longest line one read takes, its line end included; the rest is the next line.
    static constexpr std::size_t MaxLineBytes = 13999;

    explicit ByteReader(std::string_view fileBytes);

    // The bytes as text mode reads them: every CR LF becomes LF.
    static std::string textMode(std::string_view fileBytes);

    // The next line with its LF, at most MaxLineBytes; empty at the end of the bytes.
    std::string readLine();
    // readLine cut at its first CR or LF.
    std::string readTextLine();
    // Characters up to ";" (consumed, not part of the value) or until `limit` characters
    // have been taken, the ";" counting as one of them. Line ends are ordinary characters.
    std::string readField(std::size_t limit);
    // readField without a copy: the view lasts as long as the reader.
    std::string_view readFieldView(std::size_t limit);
    void skipRestOfLine() { readLine(); }

    bool atEnd() const { return position_ >= bytes_.size(); }
    std::size_t remaining() const { return bytes_.size() - position_; }

private:
    std::string bytes_;
    std::size_t position_ = 0;
};

} // namespace kelvora
