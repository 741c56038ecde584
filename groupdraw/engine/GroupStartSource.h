#pragma once

#include "core/GroupDrawDocument.h"

#include <string>
#include <vector>

namespace kelvora {

// What the group draw runner starts from: a group file with its rules, history and pick
// round, or any other activity file of the suite (.kvl, .kvc, .kvt, .kve), whose students
// alone start a run without rules.
namespace GroupStartSource {

enum class Kind { GroupFile, StudentsOnly };

inline constexpr const char* Filter =
    "모둠 정하기에 쓸 파일(*.kvg, *.kvl, *.kvc, *.kvt, *.kve)|*.kvg;*.kvl;*.kvc;*.kvt;*.kve|"
    "Kelvora2 모둠 정하기 파일(*.kvg)|*.kvg|Kelvora2 학생 목록 파일(*.kvl)|*.kvl|모든 파일(*.*)|*.*";

struct Opened {
    // False when the file could not be read at all; nothing else is then meant.
    bool opened = false;
    Kind kind = Kind::GroupFile;
    GroupDrawDocument document;
    // The texts to show, in order (unread lines, a newer version, the open error).
    std::vector<std::string> messages;
};

// By the extension, in any case; whatever is not a student list or another activity's file
// is read as a group file.
Kind kindOf(const std::string& path);

// A group file is read into a new document: a section it lacks takes its default, never
// what another class's file held. Another file gives a new document with its students,
// its date and no rule at all (not even the gender balance a new group file starts with).
Opened open(const std::string& path);

} // namespace GroupStartSource

} // namespace kelvora
