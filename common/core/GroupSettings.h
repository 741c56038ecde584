#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

// How a group file splits its class: into a number of groups or into groups of a size,
// what the groups are called, and how the runner reveals them.
struct GroupSettings {
    enum class SizeMode { Count = 0, Size = 1 };
    enum class Style { OneByOne = 0, GroupByGroup = 1, AllAtOnce = 2 };

    static constexpr int MinGroupCount = 2;
    static constexpr int MaxGroupCount = 15;
    static constexpr int MinGroupSize = 2;
    static constexpr int MaxGroupSize = 10;
    static constexpr int MinSpeed = 1;
    static constexpr int MaxSpeed = 5;
    // Names beyond these are the default ones; a name longer than NameFieldLimit - 1 bytes
    // does not fit its field.
    static constexpr int MaxNames = MaxGroupCount;
    static constexpr std::size_t NameFieldLimit = 256;
    static constexpr std::size_t NumberFieldLimit = 256;

    SizeMode mode = SizeMode::Count;
    int groupCount = 6;
    int groupSize = 4;
    Style style = Style::OneByOne;
    // 1 at the fast end, 5 at the slow end.
    int speed = 3;
    // Names the teacher gave, in group order; the rest are called "1모둠", "2모둠", ...
    std::vector<std::string> names;

    bool operator==(const GroupSettings&) const = default;

    // How many groups a class of `students` makes: the group count, or as many groups of
    // the size as fit, the rest of the class shared out among them, so that no group is
    // smaller than the size; at least 1 and at most the class, or 0 for no student.
    int groupsFor(int students) const;
    // The name of group `index` (0 = first).
    std::string groupName(int index) const;
    static std::string defaultName(int index);

    // The "@setup@" content line without its line end: mode, group count, group size,
    // style, speed, the number of names and the names, each ending with ";" (CP949).
    std::string fieldLine() const;
    // Reads one content line (CP949, without its line end): fields never run on into the
    // next line, however many names the line announces. Values out of range take their
    // defaults, each such repair noted in `diagnostics`.
    static GroupSettings fromLine(std::string_view line, std::vector<std::string>& diagnostics);
};

} // namespace kelvora
