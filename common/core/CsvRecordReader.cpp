/*
 * Turns CSV text into records by moving a byte position and a line counter that the reading
 * methods share. For each field next() hands a leading quote to readQuoted(), then takes any
 * unquoted rest itself, until a line end or the end of the text closes the record. When
 * readQuoted() fails, next() goes back to the opening quote and gives up that line.
 */
#include "core/CsvRecordReader.h"

#include <array>

namespace kelvora {

CsvRecordReader::CsvRecordReader(std::string_view text, char separator, std::size_t fieldKeep)
    : text_(text)
    , separator_(separator)
    , fieldKeep_(fieldKeep)
{
}

bool CsvRecordReader::atLineEnd() const
{
    return !atEnd() && (text_[position_] == '\n' || text_[position_] == '\r');
}

// Reads text_[position_] without a bounds check, so call it only where atLineEnd() holds.
void CsvRecordReader::takeLineEnd()
{
    if (text_[position_] == '\r' && position_ + 1 < text_.size() && text_[position_ + 1] == '\n')
        ++position_;
    ++position_;
    ++line_;
}

void CsvRecordReader::keep(std::string& field, char c) const
{
    if (field.size() <= fieldKeep_)
        field += c;
}

bool CsvRecordReader::readQuoted(std::string& field)
{
    ++position_;
    bool spansLines = false;
    while (!atEnd()) {
        const char c = text_[position_];
        if (c == '"') {
            ++position_;
            // A quote followed by another stands for one quote character; anything else makes it
            // the closing one. After a field that crossed lines, only a separator, a line end or
            // the end of the text may follow.
            if (atEnd() || text_[position_] != '"')
                return !spansLines || atEnd() || atLineEnd() || text_[position_] == separator_;
            keep(field, '"');
            ++position_;
        } else if (c == '\n' || c == '\r') {
            if (quotesEndAtLineEnd_)
                return false;
            // Looked up before takeLineEnd() moves past both bytes, so the field keeps CR LF as it
            // stood.
            const bool crlf = c == '\r' && position_ + 1 < text_.size() && text_[position_ + 1] == '\n';
            keep(field, c);
            if (crlf)
                keep(field, '\n');
            takeLineEnd();
            spansLines = true;
        } else {
            keep(field, c);
            ++position_;
        }
    }
    return false;
}

void CsvRecordReader::skipPastLineOf(std::size_t position, int line)
{
    position_ = position;
    line_ = line;
    while (!atEnd() && !atLineEnd())
        ++position_;
    if (!atEnd())
        takeLineEnd();
}

std::optional<CsvRecordReader::Record> CsvRecordReader::next()
{
    if (atEnd())
        return std::nullopt;
    Record record;
    record.line = line_;
    while (true) {
        std::string field;
        if (!atEnd() && text_[position_] == '"') {
            // readQuoted() may move many lines on before it fails, so both the position and the
            // line number are saved for the way back.
            const std::size_t quote = position_;
            const int quoteLine = line_;
            if (!readQuoted(field)) {
                record.brokenQuote = true;
                quotesEndAtLineEnd_ = true;
                skipPastLineOf(quote, quoteLine);
                return record;
            }
        }
        // Also picks up text after a closing quote: "ab"c gives abc.
        while (!atEnd() && !atLineEnd() && text_[position_] != separator_)
            keep(field, text_[position_++]);
        if (record.fields.size() < MaxFields)
            record.fields.push_back(std::move(field));
        if (atEnd())
            return record;
        if (atLineEnd()) {
            takeLineEnd();
            return record;
        }
        // Past a separator another field always follows, even an empty one: "a," at the end of the
        // text gives two fields.
        ++position_;
    }
}

char CsvRecordReader::detectSeparator(std::string_view text)
{
    constexpr std::array<char, 3> candidates {',', ';', '\t'};
    std::array<std::size_t, 3> counts {};
    bool quoted = false;
    for (const char c : text) {
        // A doubled quote flips the state twice and so leaves it unchanged.
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == '\n' || c == '\r'))
            break;
        for (std::size_t i = 0; i < candidates.size(); ++i)
            if (!quoted && c == candidates[i])
                ++counts[i];
    }
    std::size_t best = 0;
    for (std::size_t i = 1; i < candidates.size(); ++i)
        if (counts[i] > counts[best])
            best = i;
    return candidates[best];
}

} // namespace kelvora
