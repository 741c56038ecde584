#pragma once

#include "core/DutyList.h"
#include "core/StudentList.h"

#include <string>
#include <vector>

namespace kelvora {

// The report of "당번정하기 시작!": every reason the draw cannot start (errors) and what
// the teacher should know before it does (warnings), line by line as the check panel
// shows them.
class DutyStartCheck {
public:
    struct Media {
        bool soundsOff = false;
        bool customMusic = false;
        bool musicFound = false;
        bool customPicture = false;
        bool pictureFound = false;
    };

    struct Report {
        std::vector<std::string> lines;
        int errors = 0;
        int warnings = 0;
        bool canStart() const { return errors == 0; }
    };

    static Report run(const StudentList& students, const DutyList& duties, const Media& media);

    // Student rows whose gender is neither "남자" nor "여자" (1 = first student).
    static std::vector<int> rowsWithoutGender(const StudentList& students);
};

} // namespace kelvora
