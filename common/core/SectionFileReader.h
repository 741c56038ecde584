#pragma once

#include "core/ByteReader.h"
#include "core/SectionReadResult.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

// The reading loop every activity file goes through: marker lines in any order, each
// followed by the content its owner reads, "@end@" last. Unknown lines are reported and
// skipped; at most MaxCycles markers are taken, so any bytes end the loop.
class SectionFileReader {
public:
    static constexpr int MaxCycles = 100;
    // A file with no "@version@" section is taken to be the reader's own version.
    using Context = SectionReadResult;
    using ContentReader = std::function<void(ByteReader&, Context&)>;

    explicit SectionFileReader(int ownVersion) : ownVersion_(ownVersion) { }

    // Registers the content reader of a marker such as "@studentlist@".
    void on(const std::string& marker, ContentReader reader);
    // Registers "@lastmodify@", "@lastseat@" (read and ignored) and "@information@".
    void onFileInformation(std::string& lastModified, std::string& description);

    // Reads the bytes of a whole file. The returned messages are the texts to show, in order.
    Context read(std::string_view fileBytes) const;

private:
    int ownVersion_;
    std::map<std::string, ContentReader> readers_;
};

// Reads the version number of a "@version@" content line: its first three characters.
int readVersionLine(std::string_view line);

} // namespace kelvora
