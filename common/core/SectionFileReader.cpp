/*
 * Walks a section file line by line and hands each known marker to the reader registered for it.
 * That reader takes its content from the same ByteReader, so the loop goes on wherever it stopped.
 * Markers are registered with on() before read() is called. Messages, diagnostics, version and
 * found sections gather in one result, and an unknown line does not end the reading; "@end@" or
 * the cycle limit does.
 */
#include "core/SectionFileReader.h"

#include "core/Cp949.h"
#include "core/DecimalNumber.h"
#include "core/FileMessages.h"

#include <string>

namespace kelvora {
namespace {

// A line as a diagnostic quotes it: at most 40 bytes, control bytes and bytes above ASCII
// as \xNN, so any file gives a short printable text.
std::string quoted(std::string_view line)
{
    static constexpr std::size_t MaxQuoted = 40;
    if (!line.empty() && line.back() == '\n')
        line.remove_suffix(1);
    std::string text = "\"";
    // The limit counts bytes of the line, not of the output, where an escaped byte takes four
    // characters. The quote and the backslash are escaped too, so the closing quote stays
    // recognisable.
    for (std::size_t i = 0; i < line.size() && i < MaxQuoted; ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        if (byte >= 0x20 && byte < 0x7f && byte != '"' && byte != '\\') {
            text += static_cast<char>(byte);
        } else {
            static constexpr char Hex[] = "0123456789abcdef";
            text += "\\x";
            // High half first: byte 0xb0 gives digits 11 and 0, written as \xb0.
            text += Hex[byte >> 4];
            text += Hex[byte & 0xf];
        }
    }
    if (line.size() > MaxQuoted)
        text += "...";
    return text + "\"";
}

} // namespace

void SectionFileReader::on(const std::string& marker, ContentReader reader)
{
    // The key carries the line end because read() looks up whole lines. Registering a marker again
    // replaces its earlier reader.
    readers_[marker + "\n"] = std::move(reader);
}

// The readers keep references to both strings, so these must outlive every read() on this object.
// The "@lastseat@" reader only consumes its line, which would otherwise be reported as unknown.
void SectionFileReader::onFileInformation(std::string& lastModified, std::string& description)
{
    on("@lastmodify@", [&lastModified](ByteReader& in, Context&) { lastModified = cp949::toUtf8(in.readTextLine()); });
    on("@lastseat@", [](ByteReader& in, Context&) { in.readTextLine(); });
    on("@information@", [&description](ByteReader& in, Context&) { description = cp949::toUtf8(in.readTextLine()); });
}

SectionFileReader::Context SectionFileReader::read(std::string_view fileBytes) const
{
    ByteReader in(fileBytes);
    Context context;
    context.version = ownVersion_;
    // Where an unknown line stood, for the diagnostics.
    std::string lastSection;
    for (int cycle = 0; cycle < MaxCycles; ++cycle) {
        const std::string line = in.readLine();
        // Handled before the lookup, so a reader registered for "@version@" would not run. A newer
        // version adds a message, and the sections are still read.
        if (line == "@version@\n") {
            context.version = readVersionLine(in.readTextLine());
            context.versionRead = true;
            context.sections.insert("@version@");
            lastSection = "@version@";
            if (context.version > ownVersion_) {
                context.messages.emplace_back(messages::NewerFile);
                context.diagnose("version " + std::to_string(context.version) + " is newer than " +
                                 std::to_string(ownVersion_));
            }
            continue;
        }
        if (const auto reader = readers_.find(line); reader != readers_.end()) {
            reader->second(in, context);
            // Drops the line end from the key. The section is recorded after its reader has run,
            // so the reader does not yet find its own marker in `sections`.
            lastSection = line.substr(0, line.size() - 1);
            context.sections.insert(lastSection);
            continue;
        }
        // The last line may lack a line end, which is how SectionFileWriter closes a file.
        if (line == "@end@" || line == "@end@\n")
            return context;
        context.messages.emplace_back(messages::UnreadContent);
        const std::string where = lastSection.empty() ? "before the first section" : "after " + quoted(lastSection);
        // An empty line here stands for the end of the file, as a blank line would still hold its
        // line end.
        context.diagnose(line.empty() ? "end of file " + where + ", no \"@end@\""
                                      : "unknown line " + quoted(line) + " " + where);
    }
    context.diagnose("no \"@end@\" within " + std::to_string(MaxCycles) + " sections");
    return context;
}

SectionReadResult SectionReadResult::openFailed()
{
    SectionReadResult result;
    result.opened = false;
    result.messages.emplace_back(messages::OpenError);
    result.diagnose("the file could not be opened");
    return result;
}

void SectionReadResult::diagnose(std::string text)
{
    // A cut file repeats its last complaint up to the cycle limit; once says it.
    if (diagnostics.size() < MaxDiagnostics && (diagnostics.empty() || diagnostics.back() != text))
        diagnostics.push_back(std::move(text));
}

// A line shorter than three characters is passed on whole; substr() from 0 accepts even an empty
// one.
int readVersionLine(std::string_view line)
{
    return readDecimalPrefix(line.substr(0, 3));
}

} // namespace kelvora
