#include "core/Cp949.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace kelvora::cp949 {

#ifdef _WIN32

// Windows has no iconv; its own code page 949 is the same unified Hangul code. One
// character at a time, so a conversion stops at the first one that has no form on the
// other side, as iconv does.
class Converter {
public:
    Converter(const char* to, const char*) : toCp949_(std::strcmp(to, "CP949") == 0) { }

    bool valid() const { return true; }

    bool convert(std::string_view& in, std::string& out)
    {
        while (!in.empty()) {
            if (static_cast<unsigned char>(in.front()) < 0x80) {
                out += in.front();
                in.remove_prefix(1);
                continue;
            }
            // The one unassigned pair iconv takes whole while refusing it: a file read on
            // Linux shows it as one replacement character, and so it does here.
            if (!toCp949_ && in.substr(0, 2) == "\xA2\xE8") {
                in.remove_prefix(2);
                return false;
            }
            const std::size_t taken = toCp949_ ? encodeOne(in, out) : decodeOne(in, out);
            if (taken == 0)
                return false;
            in.remove_prefix(taken);
        }
        return true;
    }

private:
    static constexpr UINT CodePage = 949;

    // Windows gives the two rows KS X 1001 leaves to users (lead bytes C9 and FE) characters
    // of the private use area; iconv, which wrote the teachers' files so far, refuses them.
    static bool isUserDefinedRow(unsigned char lead) { return lead == 0xC9 || lead == 0xFE; }
    static bool isPrivateUse(wchar_t unit) { return unit >= 0xE000 && unit <= 0xF8FF; }

    static std::size_t decodeOne(std::string_view in, std::string& out)
    {
        if (in.size() < 2 || isUserDefinedRow(static_cast<unsigned char>(in.front())))
            return 0;
        wchar_t wide[2];
        const int units = ::MultiByteToWideChar(CodePage, MB_ERR_INVALID_CHARS, in.data(), 2, wide, 2);
        if (units != 1)
            return 0;
        char utf8[4];
        const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide, 1, utf8, sizeof utf8, nullptr, nullptr);
        if (length <= 0)
            return 0;
        out.append(utf8, static_cast<std::size_t>(length));
        return 2;
    }

    static std::size_t encodeOne(std::string_view in, std::string& out)
    {
        const auto lead = static_cast<unsigned char>(in.front());
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (length == 1 || in.size() < length)
            return 0;
        wchar_t wide[2];
        const int units =
            ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, in.data(), static_cast<int>(length), wide, 2);
        if (units <= 0 || isPrivateUse(wide[0]))
            return 0;
        char bytes[4];
        BOOL usedDefault = FALSE;
        const int written =
            ::WideCharToMultiByte(CodePage, WC_NO_BEST_FIT_CHARS, wide, units, bytes, sizeof bytes, nullptr, &usedDefault);
        if (written <= 0 || usedDefault)
            return 0;
        out.append(bytes, static_cast<std::size_t>(written));
        return length;
    }

    bool toCp949_;
};

#else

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

#endif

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

Decoder::Decoder() : converter_(std::make_unique<Converter>("UTF-8", "CP949")), known_(0x8000) { }

Decoder::~Decoder() = default;

std::string Decoder::toUtf8(std::string_view cp949)
{
    std::string out;
    out.reserve(cp949.size() + cp949.size() / 2);
    // A piece at a time through a small buffer: the text is written once, with no room
    // for the worst case cleared first.
    std::array<char, 16384> buffer;
    const char* in = cp949.data();
    const char* const end = in + cp949.size();
    while (in < end) {
        char* written = buffer.data();
        in = decode(in, end, written, buffer.data() + buffer.size());
        out.append(buffer.data(), static_cast<std::size_t>(written - buffer.data()));
    }
    return out;
}

const char* Decoder::decode(const char* in, const char* end, char*& out, const char* outEnd)
{
    // Every step takes at least one byte and writes at most MaxUtf8PerByte.
    while (in < end && outEnd - out >= static_cast<std::ptrdiff_t>(MaxUtf8PerByte))
        in = step(in, end, out);
    return in;
}

const char* Decoder::slowStep(const char* in, const char* end, char*& out)
{
    if (end - in >= 2) {
        const Character& pair = character(static_cast<unsigned char>(in[0]), static_cast<unsigned char>(in[1]));
        if (pair.length > 0) {
            std::memcpy(out, pair.utf8.data(), MaxUtf8PerByte);
            out += pair.length;
            return in + 2;
        }
    }
    // Not a character of two bytes: convert this byte as far as the converter takes it.
    std::string_view rest(in, 1);
    rest_.clear();
    if (!converter_->convert(rest, rest_) || rest_.size() > MaxUtf8PerByte)
        rest_ = "\xEF\xBF\xBD";
    for (const char c : rest_)
        *out++ = c;
    return in + 1;
}

const Decoder::Character& Decoder::character(unsigned char lead, unsigned char trail)
{
    Character& entry = known_[index(lead, trail)];
    if (entry.length == Character::Unknown) {
        const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        std::string_view in(bytes, 2);
        std::string utf8;
        const bool whole = converter_->convert(in, utf8) && in.empty() && utf8.size() <= MaxUtf8PerByte;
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
