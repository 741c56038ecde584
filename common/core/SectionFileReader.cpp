#include "core/SectionFileReader.h"

#include "core/Cp949.h"
#include "core/DecimalNumber.h"
#include "core/FileMessages.h"

namespace kelvora {

void SectionFileReader::on(const std::string& marker, ContentReader reader)
{
    readers_[marker + "\n"] = std::move(reader);
}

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
    for (int cycle = 0; cycle < MaxCycles; ++cycle) {
        const std::string line = in.readLine();
        if (line == "@version@\n") {
            context.version = readVersionLine(in.readTextLine());
            context.versionRead = true;
            context.sections.insert("@version@");
            if (context.version > ownVersion_)
                context.messages.emplace_back(messages::NewerFile);
            continue;
        }
        if (const auto reader = readers_.find(line); reader != readers_.end()) {
            reader->second(in, context);
            context.sections.insert(line.substr(0, line.size() - 1));
            continue;
        }
        if (line == "@end@" || line == "@end@\n")
            break;
        context.messages.emplace_back(messages::UnreadContent);
    }
    return context;
}

SectionReadResult SectionReadResult::openFailed()
{
    SectionReadResult result;
    result.opened = false;
    result.messages.emplace_back(messages::OpenError);
    return result;
}

int readVersionLine(std::string_view line)
{
    return readDecimalPrefix(line.substr(0, 3));
}

} // namespace kelvora
