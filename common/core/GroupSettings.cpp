/*
 * Turns group settings into one line of fields and back, and answers from them how many groups a
 * class makes and what each is called. Fields are told apart by position alone, so fieldLine and
 * fromLine must keep the same order. Ranges are checked while reading; counting and naming work on
 * whatever the members hold.
 */
#include "core/GroupSettings.h"

#include "core/ByteReader.h"
#include "core/Cp949.h"
#include "core/DecimalNumber.h"
#include "core/SectionFileWriter.h"

#include <algorithm>

namespace kelvora {

int GroupSettings::groupsFor(int students) const
{
    if (students <= 0)
        return 0;
    // 23 students at size 4 make 5 groups; 3 students make 0, which the clamp raises to 1. The max
    // keeps a size of 0 from dividing by zero.
    const int groups = mode == SizeMode::Count ? groupCount : students / std::max(groupSize, 1);
    return std::clamp(groups, 1, students);
}

std::string GroupSettings::groupName(int index) const
{
    // An empty stored name counts as not given, so it falls back to the default like an index past
    // the list.
    if (index >= 0 && static_cast<std::size_t>(index) < names.size() && !names[static_cast<std::size_t>(index)].empty())
        return names[static_cast<std::size_t>(index)];
    return defaultName(index);
}

std::string GroupSettings::defaultName(int index)
{
    return std::to_string(index + 1) + "모둠";
}

std::string GroupSettings::fieldLine() const
{
    FieldLine line;
    line.add(static_cast<int>(mode)).add(groupCount).add(groupSize).add(static_cast<int>(style)).add(speed);
    line.add(static_cast<int>(names.size()));
    for (const auto& name : names)
        line.add(name);
    return line.bytes();
}

GroupSettings GroupSettings::fromLine(std::string_view line, std::vector<std::string>& diagnostics)
{
    GroupSettings settings;
    ByteReader in(line);
    const auto number = [&](const char* what, int low, int high, int fallback) {
        const std::string text = in.readField(NumberFieldLimit);
        const int value = readDecimalPrefix(text);
        // The prefix test keeps text without a number from passing as a value where 0 is in range.
        if (value >= low && value <= high && hasDecimalPrefix(text))
            return value;
        diagnostics.push_back(std::string(what) + " out of range, " + std::to_string(fallback) + " taken");
        return fallback;
    };
    settings.mode = static_cast<SizeMode>(number("size mode", 0, 1, 0));
    settings.groupCount = number("group count", MinGroupCount, MaxGroupCount, settings.groupCount);
    settings.groupSize = number("group size", MinGroupSize, MaxGroupSize, settings.groupSize);
    settings.style = static_cast<Style>(number("reveal style", 0, 2, 0));
    settings.speed = number("speed", MinSpeed, MaxSpeed, settings.speed);
    // A count out of range, such as 20, becomes 0, so no names are read at all.
    const int names = number("name count", 0, MaxNames, 0);
    for (int i = 0; i < names && !in.atEnd(); ++i)
        settings.names.push_back(cp949::toUtf8(in.readField(NameFieldLimit)));
    if (settings.names.size() < static_cast<std::size_t>(names))
        diagnostics.push_back("group names cut short");
    return settings;
}

} // namespace kelvora
