#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

// Splits CSV text into records the way spreadsheets write them: fields divided by one
// separator character, quoted fields with doubled quotes and line ends inside, records
// ending in CR LF, LF or a lone CR. A quote inside an unquoted field, or after the closing
// quote, is kept as a character. Every read is bounded: a record keeps at most MaxFields
// fields (later ones are skipped) and a field at most fieldKeep + 1 bytes, so a reader can
// still tell that it was longer.
class CsvRecordReader {
public:
    static constexpr std::size_t MaxFields = 64;

    struct Record {
        // The line of the text the record starts on, 1 for the first.
        int line = 0;
        std::vector<std::string> fields;
        // A quote opened in the record was never closed, or was closed only lines later by
        // a quote that no separator follows (most likely the opening quote of a later
        // field). The record holds the fields before the broken one, and reading goes on
        // with the line after the quote's.
        bool brokenQuote = false;
    };

    // The reader keeps a view of `text`, which must outlive it.
    CsvRecordReader(std::string_view text, char separator, std::size_t fieldKeep);

    // The next record; nullopt after the last. A line end at the very end of the text
    // starts no record of its own.
    std::optional<Record> next();

    // Of ',', ';' and tab, the one that stands most often outside quotes in the first
    // record; ',' on a tie or when none does.
    static char detectSeparator(std::string_view text);

private:
    bool atEnd() const { return position_ >= text_.size(); }
    bool atLineEnd() const;
    // Consumes one line end (CR LF counts as one) and counts the line.
    void takeLineEnd();
    void keep(std::string& field, char c) const;
    // Reads a quoted field from its opening quote; false when its quote is broken.
    bool readQuoted(std::string& field);
    void skipPastLineOf(std::size_t position, int line);

    std::string_view text_;
    char separator_;
    std::size_t fieldKeep_;
    std::size_t position_ = 0;
    int line_ = 1;
    // After a broken quote the rest of the text cannot be trusted to pair its quotes: a
    // quoted field then ends with its line, which also keeps reading linear.
    bool quotesEndAtLineEnd_ = false;
};

} // namespace kelvora
