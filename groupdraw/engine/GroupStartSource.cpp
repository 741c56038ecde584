/*
 * Opens a start file by its extension and brings any kind into one GroupDrawDocument. kindOf
 * separates the student sources from group files; open then either loads the group file directly
 * or lets studentsOnly run the reader that belongs to the extension. Each path returns a fresh
 * Opened, with the messages of its reader or the open error.
 */
#include "groupdraw/engine/GroupStartSource.h"

#include "core/DutyDrawFile.h"
#include "core/FileIo.h"
#include "core/FileMessages.h"
#include "core/GroupDrawFile.h"
#include "core/SeatChangeFile.h"
#include "core/StudentListBlock.h"
#include "core/VoteFile.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace kelvora {
namespace {

std::string extensionOf(const std::string& path)
{
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of("/\\");
    // A dot before the last slash belongs to a folder name: "a.b/list" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    std::string extension = path.substr(dot + 1);
    // The unsigned char parameter matters because tolower is undefined for negative values, which
    // bytes of non-ASCII text can be.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// Takes the students (and the date) of another activity's document, read by its own reader.
template <typename Document>
void takeStudents(GroupStartSource::Opened& opened, const Document& document, const SectionReadResult& result)
{
    // Copies only students and date; the activity's other content is left behind with its
    // document.
    opened.opened = result.opened;
    opened.messages = result.messages;
    opened.document.students = document.students;
    opened.document.lastModified = document.lastModified;
}

GroupStartSource::Opened studentsOnly(const std::string& path, const std::string& extension)
{
    GroupStartSource::Opened opened;
    opened.kind = GroupStartSource::Kind::StudentsOnly;
    // Switched off by hand because a new document starts with this rule on.
    opened.document.rules.genderBalance = false;
    if (extension == "kvl") {
        const auto bytes = readFileBytes(path);
        if (!bytes) {
            opened.messages.push_back(messages::OpenError);
            return opened;
        }
        // The runner takes a list of any version as it stands, as it takes a group file's.
        const auto result = StudentListBlock::read(*bytes, std::numeric_limits<int>::max(), opened.document.students);
        // Bytes that could be read count as opened, whatever messages the list gives; the date
        // keeps its default.
        opened.opened = true;
        opened.messages = result.messages;
    } else if (extension == "kvc") {
        SeatChangeDocument document;
        // The load runs before the body of takeStudents, and document is passed by reference, so
        // the students copied there are the loaded ones.
        takeStudents(opened, document, SeatChangeFile::load(path, document, SeatChangeFile::Reader::Runner));
    } else if (extension == "kvt") {
        DutyDrawDocument document;
        takeStudents(opened, document, DutyDrawFile::load(path, document, DutyDrawFile::Reader::Runner));
    } else {
        // Only "kve" is left here, since open sends just the four extensions kindOf names.
        VoteDocument document;
        takeStudents(opened, document, VoteFile::load(path, document, VoteFile::Reader::Runner));
    }
    return opened;
}

} // namespace

GroupStartSource::Kind GroupStartSource::kindOf(const std::string& path)
{
    // Already in lower case, so "LIST.KVL" matches too; a path without an extension counts as a
    // group file.
    const std::string extension = extensionOf(path);
    return extension == "kvl" || extension == "kvc" || extension == "kvt" || extension == "kve" ? Kind::StudentsOnly
                                                                                                : Kind::GroupFile;
}

GroupStartSource::Opened GroupStartSource::open(const std::string& path)
{
    if (kindOf(path) == Kind::StudentsOnly)
        return studentsOnly(path, extensionOf(path));
    Opened opened;
    const auto result = GroupDrawFile::load(path, opened.document, GroupDrawFile::Reader::Runner);
    opened.opened = result.opened;
    opened.messages = result.messages;
    return opened;
}

} // namespace kelvora
