#pragma once

#include "core/StudentList.h"

#include <string>
#include <vector>

namespace kelvora {

// "학생 목록 불러오기": the student list of any activity file of the suite, read by the
// file's own reader (by its extension), so the list comes as every editor shows it.
namespace GroupRosterSource {

inline constexpr const char* Filter =
    "Kelvora2 활동 파일(*.kvl, *.kvc, *.kvt, *.kve, *.kvg)|*.kvl;*.kvc;*.kvt;*.kve;*.kvg";

struct Result {
    // False when the file could not be opened or holds no student list: keep the shown one.
    bool found = false;
    StudentList students;
    // The reader's messages, to show under the editor's caption.
    std::vector<std::string> messages;
};

Result load(const std::string& path, const std::string& extension);

} // namespace GroupRosterSource

} // namespace kelvora
