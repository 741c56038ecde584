#include "core/Cp949.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace kelvora::cp949 {

class Converter {
public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) { }
    ~Converter()
    {
        if (valid())
            iconv_close(handle_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as possible; returns false at the first sequence that cannot be
    // converted, leaving `in` pointing at it.
    bool convert(std::string_view& in, std::string& out)
    {
        // Back to the initial state, whatever an earlier conversion left behind.
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        char buffer[1024];
        while (!in.empty()) {
            char* src = const_cast<char*>(in.data());
            std::size_t srcLeft = in.size();
            char* dst = buffer;
            std::size_t dstLeft = sizeof buffer;
            const std::size_t rc = iconv(handle_, &src, &srcLeft, &dst, &dstLeft);
            const int error = errno;
            out.append(buffer, static_cast<std::size_t>(dst - buffer));
            in.remove_prefix(in.size() - srcLeft);
            if (rc == static_cast<std::size_t>(-1) && error != E2BIG)
                return false;
        }
        return true;
    }

private:
    iconv_t handle_;
};

namespace {

std::size_t utf8SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 1;
}

bool isAscii(std::string_view text)
{
    for (const unsigned char c : text)
        if (c >= 0x80)
            return false;
    return true;
}

// Encodes; calls onUnencodable for each character without a CP949 form.
template <typename OnUnencodable>
std::string encode(Converter& converter, std::string_view utf8, OnUnencodable onUnencodable)
{
    if (isAscii(utf8))
        return std::string(utf8);
    std::string out;
    out.reserve(utf8.size());
    while (!converter.convert(utf8, out)) {
        if (!onUnencodable(out) || utf8.empty())
            return out;
        const std::size_t skip = std::min(utf8.size(), utf8SequenceLength(static_cast<unsigned char>(utf8.front())));
        utf8.remove_prefix(skip == 0 ? 1 : skip);
    }
    return out;
}

std::string lossy(Converter& converter, std::string_view utf8)
{
    return encode(converter, utf8, [](std::string& out) {
        out += '?';
        return true;
    });
}

} // namespace

Decoder::Decoder() : converter_(std::make_unique<Converter>("UTF-8", "CP949")) { }

Decoder::~Decoder() = default;

std::string Decoder::toUtf8(std::string_view cp949)
{
    if (isAscii(cp949))
        return std::string(cp949);
    std::string out;
    out.reserve(cp949.size() * 3 / 2);
    while (!cp949.empty()) {
        const auto lead = static_cast<unsigned char>(cp949.front());
        if (lead < 0x80) {
            out += cp949.front();
            cp949.remove_prefix(1);
            continue;
        }
        if (cp949.size() >= 2) {
            const Character& pair = character(lead, static_cast<unsigned char>(cp949[1]));
            if (pair.length > 0) {
                out.append(pair.utf8.data(), pair.length);
                cp949.remove_prefix(2);
                continue;
            }
        }
        // Not a character of two bytes: convert from here as far as the converter takes it.
        std::string_view rest = cp949.substr(0, 1);
        if (!converter_->convert(rest, out))
            out += "\xEF\xBF\xBD";
        cp949.remove_prefix(1);
    }
    return out;
}

const Decoder::Character& Decoder::character(unsigned char lead, unsigned char trail)
{
    if (known_.empty())
        known_.resize(0x8000);
    Character& entry = known_[static_cast<std::size_t>((lead - 0x80) << 8 | trail)];
    if (entry.length == Character::Unknown) {
        const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        std::string_view in(bytes, 2);
        std::string utf8;
        const bool whole = converter_->convert(in, utf8) && in.empty() && utf8.size() <= entry.utf8.size();
        entry.length = whole ? static_cast<unsigned char>(utf8.size()) : 0;
        std::copy(utf8.begin(), utf8.begin() + entry.length, entry.utf8.begin());
    }
    return entry;
}

LossyEncoder::LossyEncoder() : converter_(std::make_unique<Converter>("CP949", "UTF-8")) { }

LossyEncoder::~LossyEncoder() = default;

std::string LossyEncoder::fromUtf8(std::string_view utf8)
{
    return lossy(*converter_, utf8);
}

std::string toUtf8(std::string_view cp949)
{
    if (isAscii(cp949))
        return std::string(cp949);
    Converter converter("UTF-8", "CP949");
    std::string out;
    out.reserve(cp949.size() * 3 / 2);
    while (!converter.convert(cp949, out)) {
        out += "\xEF\xBF\xBD";
        // The converter may have taken the bad bytes already (glibc does with an
        // unassigned pair at the end).
        if (!cp949.empty())
            cp949.remove_prefix(1);
    }
    return out;
}

std::optional<std::string> fromUtf8(std::string_view utf8)
{
    if (isAscii(utf8))
        return std::string(utf8);
    Converter converter("CP949", "UTF-8");
    bool ok = true;
    std::string out = encode(converter, utf8, [&ok](std::string&) {
        ok = false;
        return false;
    });
    if (!ok)
        return std::nullopt;
    return out;
}

std::string fromUtf8Lossy(std::string_view utf8)
{
    if (isAscii(utf8))
        return std::string(utf8);
    Converter converter("CP949", "UTF-8");
    return lossy(converter, utf8);
}

bool canEncode(std::string_view utf8)
{
    return fromUtf8(utf8).has_value();
}

std::size_t byteLength(std::string_view utf8)
{
    return fromUtf8Lossy(utf8).size();
}

} // namespace kelvora::cp949
