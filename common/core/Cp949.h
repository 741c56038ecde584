#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora::cp949 {

// Bytes on disk are CP949; text inside the programs is UTF-8.

// Decodes CP949 bytes. A byte sequence that is not CP949 becomes U+FFFD.
std::string toUtf8(std::string_view cp949);

// Encodes UTF-8 text; nullopt when a character has no CP949 form.
std::optional<std::string> fromUtf8(std::string_view utf8);

// Encodes UTF-8 text, writing "?" for every character CP949 cannot hold.
std::string fromUtf8Lossy(std::string_view utf8);

bool canEncode(std::string_view utf8);

// The number of bytes the text takes in CP949 (unencodable characters count as one).
std::size_t byteLength(std::string_view utf8);

class Converter;

// toUtf8 for many values: opening a converter costs far more than converting a short
// value, and a block holds thousands of them. Each character of two bytes is converted
// once and then looked up, so decoding takes time in proportion to the bytes.
class Decoder {
public:
    Decoder();
    ~Decoder();
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    std::string toUtf8(std::string_view cp949);
    // The most UTF-8 bytes one CP949 byte decodes to (a broken byte becomes U+FFFD).
    static constexpr std::size_t MaxUtf8PerByte = 3;
    // The same text written at `out`, which has room for MaxUtf8PerByte bytes per byte;
    // returns its length. A reader decoding cell after cell into one buffer allocates
    // nothing per cell. Inline, as a reader calls it for every cell of a few characters.
    std::size_t toUtf8(std::string_view cp949, char* out)
    {
        const char* in = cp949.data();
        const char* const end = in + cp949.size();
        char* written = out;
        while (in < end)
            in = step(in, end, written);
        return static_cast<std::size_t>(written - out);
    }

private:
    struct Character {
        static constexpr unsigned char Unknown = 0xFF;
        // UTF-8 bytes; 0 when the two bytes are no character. Every character CP949 has
        // takes at most three.
        unsigned char length = Unknown;
        std::array<char, MaxUtf8PerByte> utf8 {};
    };

    // Decodes one character or one broken byte from `in`, before `end`, writing at most
    // MaxUtf8PerByte bytes per byte it takes; returns where the next one starts.
    const char* step(const char* in, const char* end, char*& out)
    {
        const auto lead = static_cast<unsigned char>(*in);
        if (lead < 0x80) {
            *out++ = *in;
            return in + 1;
        }
        if (end - in >= 2) {
            const Character& pair = known_[index(lead, static_cast<unsigned char>(in[1]))];
            if (pair.length != Character::Unknown && pair.length > 0) {
                // Three bytes whatever the length: fixed copies are the fast ones.
                std::memcpy(out, pair.utf8.data(), MaxUtf8PerByte);
                out += pair.length;
                return in + 2;
            }
        }
        return slowStep(in, end, out);
    }
    // step for a pair not yet looked up, and for a byte no pair takes.
    const char* slowStep(const char* in, const char* end, char*& out);

    static std::size_t index(unsigned char lead, unsigned char trail)
    {
        return static_cast<std::size_t>((lead - 0x80) << 8 | trail);
    }

    // Decodes from `in` until `end`, or until `out` has less room than one step can
    // write; returns where it stopped.
    const char* decode(const char* in, const char* end, char*& out, const char* outEnd);

    const Character& character(unsigned char lead, unsigned char trail);

    std::unique_ptr<Converter> converter_;
    // What the converter makes of a byte no pair takes.
    std::string rest_;
    // By lead byte (0x80..0xFF) and trail byte, filled as characters are met.
    std::vector<Character> known_;
};

// fromUtf8Lossy for many values, with one converter.
class LossyEncoder {
public:
    LossyEncoder();
    ~LossyEncoder();
    LossyEncoder(const LossyEncoder&) = delete;
    LossyEncoder& operator=(const LossyEncoder&) = delete;

    std::string fromUtf8(std::string_view utf8);

private:
    std::unique_ptr<Converter> converter_;
};

} // namespace kelvora::cp949
