/*
 * Reads the student list out of an activity file, picking the reader by the file's extension. The
 * four kinds of files made of sections go through their own loader into a local document, and
 * fromSections takes the list from it; everything else is read as a plain list file. Both ways
 * pass on the reader's messages, and found tells the caller whether to take over the students.
 */
#include "groupdraw_edit/engine/GroupRosterSource.h"

#include "core/DutyDrawFile.h"
#include "core/FileIo.h"
#include "core/FileMessages.h"
#include "core/FileVersions.h"
#include "core/GroupDrawFile.h"
#include "core/SeatChangeFile.h"
#include "core/StudentListBlock.h"
#include "core/VoteFile.h"

#include <algorithm>
#include <cctype>

namespace kelvora::GroupRosterSource {
namespace {

constexpr const char* NoListMessage = "이 파일에는 학생 목록이 없습니다.";

// The document is passed by reference and the load call is another argument of the same call, so
// the document is already filled when this body runs.
template <typename Document> Result fromSections(const SectionReadResult& read, const Document& document)
{
    Result result;
    result.messages = read.messages;
    if (!read.opened)
        return result;
    // A file can open well and still lack this section. Without the check, the document's
    // untouched list would be handed over as if it had been read.
    if (!read.has("@studentlist@")) {
        result.messages.emplace_back(NoListMessage);
        return result;
    }
    result.found = true;
    result.students = document.students;
    return result;
}

Result fromListFile(const std::string& path)
{
    Result result;
    const auto bytes = readFileBytes(path);
    if (!bytes) {
        result.messages.emplace_back(messages::OpenError);
        return result;
    }
    const auto read = StudentListBlock::read(*bytes, versions::Groups, result.students);
    result.messages = read.messages;
    // Once the bytes are read, the list counts as found; anything the reader has to say reaches
    // the caller through messages alone.
    result.found = true;
    return result;
}

} // namespace

Result load(const std::string& path, const std::string& extension)
{
    std::string kind = extension;
    // std::tolower is undefined for negative values, so each char goes through unsigned char.
    // "KVG" then matches "kvg"; the comparisons expect no leading dot.
    std::transform(kind.begin(), kind.end(), kind.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (kind == "kvc") {
        SeatChangeDocument document;
        return fromSections(SeatChangeFile::load(path, document, SeatChangeFile::Reader::Editor), document);
    }
    if (kind == "kvt") {
        DutyDrawDocument document;
        return fromSections(DutyDrawFile::load(path, document, DutyDrawFile::Reader::Editor), document);
    }
    if (kind == "kve") {
        VoteDocument document;
        return fromSections(VoteFile::load(path, document, VoteFile::Reader::Editor), document);
    }
    if (kind == "kvg") {
        GroupDrawDocument document;
        return fromSections(GroupDrawFile::load(path, document, GroupDrawFile::Reader::Editor), document);
    }
    // Takes "kvl" as well as an unknown or empty extension.
    return fromListFile(path);
}

} // namespace kelvora::GroupRosterSource
