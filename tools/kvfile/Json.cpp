#include "kvfile/Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace kelvora {
namespace {

// The length of the valid UTF-8 sequence at text[i], or 0 when there is none (overlong
// forms, surrogates and values beyond U+10FFFF are not valid).
std::size_t utf8SequenceAt(std::string_view text, std::size_t i)
{
    const auto byte = [&text](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned int value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07u;
    } else {
        return 0;
    }
    if (i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0u) != 0x80u)
            return 0;
        value = (value << 6) | (byte(i + k) & 0x3Fu);
    }
    if ((length == 3 && (value < 0x800 || (value >= 0xD800 && value <= 0xDFFF))) || (length == 4 && (value < 0x10000 || value > 0x10FFFF)))
        return 0;
    return length;
}

void appendUtf8(std::string& out, unsigned int codePoint)
{
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

void appendQuoted(std::string& out, std::string_view text)
{
    out += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else if (c >= 0x80) {
            const std::size_t length = utf8SequenceAt(text, i);
            if (length == 0) {
                out += "\xEF\xBF\xBD";
                ++i;
                continue;
            }
            out.append(text.substr(i, length));
            i += length;
            continue;
        } else {
            out += static_cast<char>(c);
        }
        ++i;
    }
    out += '"';
}

void appendNumber(std::string& out, double value)
{
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char text[32];
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
    else
        std::snprintf(text, sizeof text, "%.17g", value);
    out += text;
}

bool isScalar(const Json& value)
{
    return !value.isArray() && !value.isObject();
}

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    JsonParseResult run()
    {
        JsonParseResult result;
        skipBlanks();
        Json value = parseValue(0);
        skipBlanks();
        if (error_.empty() && position_ != text_.size())
            fail("unexpected text after the value");
        if (!error_.empty()) {
            result.error = error_;
            return result;
        }
        result.value = std::move(value);
        return result;
    }

private:
    Json parseValue(int depth)
    {
        if (!error_.empty())
            return {};
        if (depth > Json::MaxDepth)
            return fail("nesting deeper than " + std::to_string(Json::MaxDepth));
        if (atEnd())
            return fail("unexpected end of text");
        switch (text_[position_]) {
        case '{':
            return parseObject(depth);
        case '[':
            return parseArray(depth);
        case '"': {
            std::string text;
            if (!parseString(text))
                return {};
            return Json(std::move(text));
        }
        case 't':
            return literal("true", Json(true));
        case 'f':
            return literal("false", Json(false));
        case 'n':
            return literal("null", Json());
        default:
            return parseNumber();
        }
    }

    Json parseObject(int depth)
    {
        Json object = Json::object();
        ++position_;
        skipBlanks();
        if (consume('}'))
            return object;
        while (error_.empty()) {
            skipBlanks();
            std::string key;
            if (atEnd() || text_[position_] != '"')
                return fail("expected a key in quotes");
            if (!parseString(key))
                return {};
            skipBlanks();
            if (!consume(':'))
                return fail("expected ':' after a key");
            skipBlanks();
            Json value = parseValue(depth + 1);
            if (!error_.empty())
                return {};
            if (object.find(key))
                return fail("the key \"" + key + "\" stands twice");
            object.set(key, std::move(value));
            skipBlanks();
            if (consume('}'))
                return object;
            if (!consume(','))
                return fail("expected ',' or '}'");
        }
        return {};
    }

    Json parseArray(int depth)
    {
        Json array = Json::array();
        ++position_;
        skipBlanks();
        if (consume(']'))
            return array;
        while (error_.empty()) {
            skipBlanks();
            Json value = parseValue(depth + 1);
            if (!error_.empty())
                return {};
            array.push(std::move(value));
            skipBlanks();
            if (consume(']'))
                return array;
            if (!consume(','))
                return fail("expected ',' or ']'");
        }
        return {};
    }

    bool parseString(std::string& out)
    {
        ++position_;
        while (!atEnd()) {
            const unsigned char c = static_cast<unsigned char>(text_[position_]);
            if (c == '"') {
                ++position_;
                return true;
            }
            if (c < 0x20) {
                fail("a control character inside a string");
                return false;
            }
            if (c == '\\') {
                if (!parseEscape(out))
                    return false;
                continue;
            }
            const std::size_t length = utf8SequenceAt(text_, position_);
            if (length == 0) {
                fail("a string that is not valid UTF-8");
                return false;
            }
            out.append(text_.substr(position_, length));
            position_ += length;
        }
        fail("a string without its closing quote");
        return false;
    }

    bool parseEscape(std::string& out)
    {
        ++position_;
        if (atEnd()) {
            fail("a string without its closing quote");
            return false;
        }
        const char c = text_[position_++];
        switch (c) {
        case '"': out += '"'; return true;
        case '\\': out += '\\'; return true;
        case '/': out += '/'; return true;
        case 'b': out += '\b'; return true;
        case 'f': out += '\f'; return true;
        case 'n': out += '\n'; return true;
        case 'r': out += '\r'; return true;
        case 't': out += '\t'; return true;
        case 'u': break;
        default:
            fail("an unknown escape");
            return false;
        }
        auto unit = readHex4();
        if (!unit)
            return false;
        unsigned int codePoint = *unit;
        if (codePoint >= 0xD800 && codePoint <= 0xDBFF) {
            if (text_.substr(position_, 2) != "\\u") {
                fail("a lone surrogate");
                return false;
            }
            position_ += 2;
            const auto low = readHex4();
            if (!low)
                return false;
            if (*low < 0xDC00 || *low > 0xDFFF) {
                fail("a lone surrogate");
                return false;
            }
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (*low - 0xDC00);
        } else if (codePoint >= 0xDC00 && codePoint <= 0xDFFF) {
            fail("a lone surrogate");
            return false;
        }
        appendUtf8(out, codePoint);
        return true;
    }

    std::optional<unsigned int> readHex4()
    {
        if (position_ + 4 > text_.size()) {
            fail("a short \\u escape");
            return std::nullopt;
        }
        unsigned int value = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text_[position_++];
            value <<= 4;
            if (c >= '0' && c <= '9')
                value |= static_cast<unsigned int>(c - '0');
            else if (c >= 'a' && c <= 'f')
                value |= static_cast<unsigned int>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                value |= static_cast<unsigned int>(c - 'A' + 10);
            else {
                fail("a bad \\u escape");
                return std::nullopt;
            }
        }
        return value;
    }

    Json parseNumber()
    {
        const std::size_t start = position_;
        consume('-');
        if (consume('0')) {
        } else if (!digits()) {
            return fail("unexpected character");
        }
        if (consume('.') && !digits())
            return fail("a number without digits after '.'");
        if (consume('e') || consume('E')) {
            if (!consume('+'))
                consume('-');
            if (!digits())
                return fail("a number without exponent digits");
        }
        double value = 0;
        const auto [end, ec] = std::from_chars(text_.data() + start, text_.data() + position_, value);
        if (ec != std::errc() || end != text_.data() + position_ || !std::isfinite(value))
            return fail("a number out of range");
        return Json(value);
    }

    bool digits()
    {
        const std::size_t start = position_;
        while (!atEnd() && text_[position_] >= '0' && text_[position_] <= '9')
            ++position_;
        return position_ > start;
    }

    Json literal(std::string_view word, Json value)
    {
        if (text_.substr(position_, word.size()) != word)
            return fail("unexpected character");
        position_ += word.size();
        return value;
    }

    void skipBlanks()
    {
        while (!atEnd() && (text_[position_] == ' ' || text_[position_] == '\t' || text_[position_] == '\n' || text_[position_] == '\r'))
            ++position_;
    }

    bool consume(char c)
    {
        if (atEnd() || text_[position_] != c)
            return false;
        ++position_;
        return true;
    }

    bool atEnd() const { return position_ >= text_.size(); }

    Json fail(const std::string& reason)
    {
        if (error_.empty())
            error_ = reason + " at byte " + std::to_string(position_);
        return {};
    }

    std::string_view text_;
    std::size_t position_ = 0;
    std::string error_;
};

} // namespace

Json Json::array()
{
    Json value;
    value.type_ = Type::Array;
    return value;
}

Json Json::object()
{
    Json value;
    value.type_ = Type::Object;
    return value;
}

std::optional<int> Json::asInt() const
{
    if (type_ != Type::Number || number_ != std::floor(number_) || number_ < std::numeric_limits<int>::min()
        || number_ > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(number_);
}

Json& Json::push(Json value)
{
    items_.push_back(std::move(value));
    return items_.back();
}

const Json* Json::find(std::string_view key) const
{
    for (const auto& member : members_)
        if (member.first == key)
            return &member.second;
    return nullptr;
}

Json& Json::set(const std::string& key, Json value)
{
    for (auto& member : members_) {
        if (member.first == key) {
            member.second = std::move(value);
            return member.second;
        }
    }
    members_.emplace_back(key, std::move(value));
    return members_.back().second;
}

JsonParseResult Json::parse(std::string_view text)
{
    return Parser(text).run();
}

std::string Json::dump() const
{
    std::string out;
    dumpTo(out, 0);
    return out;
}

void Json::dumpTo(std::string& out, int indent) const
{
    const std::string inner(static_cast<std::size_t>(indent + 2), ' ');
    switch (type_) {
    case Type::Null:
        out += "null";
        return;
    case Type::Bool:
        out += bool_ ? "true" : "false";
        return;
    case Type::Number:
        appendNumber(out, number_);
        return;
    case Type::String:
        appendQuoted(out, string_);
        return;
    case Type::Array: {
        bool flat = true;
        for (const auto& item : items_)
            flat = flat && isScalar(item);
        if (items_.empty() || flat) {
            out += '[';
            for (std::size_t i = 0; i < items_.size(); ++i) {
                if (i > 0)
                    out += ", ";
                items_[i].dumpTo(out, indent);
            }
            out += ']';
            return;
        }
        out += "[\n";
        for (std::size_t i = 0; i < items_.size(); ++i) {
            out += inner;
            items_[i].dumpTo(out, indent + 2);
            out += i + 1 < items_.size() ? ",\n" : "\n";
        }
        out += std::string(static_cast<std::size_t>(indent), ' ') + "]";
        return;
    }
    case Type::Object:
        if (members_.empty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        for (std::size_t i = 0; i < members_.size(); ++i) {
            out += inner;
            appendQuoted(out, members_[i].first);
            out += ": ";
            members_[i].second.dumpTo(out, indent + 2);
            out += i + 1 < members_.size() ? ",\n" : "\n";
        }
        out += std::string(static_cast<std::size_t>(indent), ' ') + "}";
        return;
    }
}

} // namespace kelvora
