/*
 * Reads and writes a vote result as one run of fields closed by ';'. There are no section markers,
 * so a value is known only by its place, and read and write must keep the same sequence: head,
 * reserved bytes, the vote list's shared fields, tallies.
 */
#include "core/VoteResultFile.h"

#include "core/ByteReader.h"
#include "core/Cp949.h"
#include "core/DecimalNumber.h"
#include "core/FileIo.h"
#include "core/FileMessages.h"

namespace kelvora {

VoteResultFile::ReadResult VoteResultFile::read(std::string_view bytes, VoteResult& result)
{
    ReadResult outcome;
    ByteReader in(bytes);
    outcome.formatNumber = readDecimalPrefix(in.readField(HeadFieldLimit));
    if (outcome.formatNumber > FormatNumber)
        outcome.messages.emplace_back(messages::NewerFile);
    result.date = cp949::toUtf8(in.readField(HeadFieldLimit));
    // A field read of limit 1 takes exactly one byte, whatever it is.
    for (std::size_t i = 0; i < ReservedBytes; ++i)
        in.readField(1);
    result.votes.readFields(in);
    // All fifty tallies are read whatever the item and answer counts say, because the writer puts
    // out every slot too.
    for (auto& item : result.tallies.counts)
        for (auto& tally : item)
            tally = readDecimalPrefix(in.readField(TallyFieldLimit));
    return outcome;
}

VoteResultFile::ReadResult VoteResultFile::load(const std::string& path, VoteResult& result)
{
    const auto bytes = readFileBytes(path);
    if (!bytes) {
        ReadResult outcome;
        outcome.opened = false;
        return outcome;
    }
    return read(*bytes, result);
}

std::string VoteResultFile::write(const VoteResult& result, const CivilDate& date)
{
    std::string bytes = std::to_string(FormatNumber) + ";" + date.stored() + ";";
    // Each pair is two bytes, so 18 / 2 = 9 of them fill exactly the bytes that read() steps over.
    for (std::size_t i = 0; i < ReservedBytes / 2; ++i)
        bytes += "0;";
    result.votes.appendFields(bytes);
    for (const auto& item : result.tallies.counts) {
        for (const int tally : item) {
            bytes += std::to_string(tally);
            bytes += ';';
        }
    }
    return bytes;
}

SaveResult VoteResultFile::save(const std::string& path, const VoteResult& result, const CivilDate& date)
{
    return saveFile(path, write(result, date));
}

} // namespace kelvora
