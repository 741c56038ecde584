/*
 * Turns a group draw file into JSON and JSON back into such a file. On the way out GroupDrawFile
 * fills a document, and each section the reader met becomes one key. On the way in the keys fill a
 * fresh document, checks that span several sections follow, and the document is written only if
 * `in` holds no error. "setup", "rules" and each round of "history" are read through a JsonInput
 * of their own, whose error is passed up with the section's name. Students are named throughout by
 * their list position, counted from 1.
 */
#include "core/GroupDrawFile.h"
#include "kvfile/DocumentJson.h"
#include "kvfile/KindCodec.h"

#include <set>

namespace kelvora::kvfile {
namespace {

// Indexed by the numeric value of GroupRules::Level. rulesToJson looks a text up by level and
// rulesFromJson casts the index it finds back to a level, so the order here must follow the enum.
const char* const LevelNames[] = {"", "상", "중", "하"};

// Both "count" and "size" are written whichever mode is chosen, so a build gets back the number
// that is not in use as well.
Json setupToJson(const GroupSettings& settings)
{
    Json setup = Json::object();
    setup["mode"] = settings.mode == GroupSettings::SizeMode::Count ? "count" : "size";
    setup["count"] = settings.groupCount;
    setup["size"] = settings.groupSize;
    // Written as the enum's number; setupFromJson takes 0 to 2.
    setup["style"] = static_cast<int>(settings.style);
    setup["speed"] = settings.speed;
    setup["names"] = settings.names;
    return setup;
}

Json pairsToJson(const std::vector<GroupRules::Pair>& pairs)
{
    Json list = Json::array();
    for (const auto& [a, b] : pairs)
        list.push_back(Json::array({a, b}));
    return list;
}

Json rulesToJson(const GroupRules& rules)
{
    Json out = Json::object();
    out["genderBalance"] = rules.genderBalance;
    out["memoryLength"] = rules.memoryLength;
    // One text per entry of `levels`, empty ones included, because an entry's place in the array
    // tells whose level it is.
    Json levels = Json::array();
    for (const auto level : rules.levels)
        levels.push_back(LevelNames[static_cast<int>(level)]);
    out["levels"] = std::move(levels);
    Json leaders = Json::array();
    // The rules keep one flag per student while the JSON lists positions from 1: flags 0, 1, 0, 1
    // become [2, 4].
    for (std::size_t i = 0; i < rules.leaders.size(); ++i) {
        if (rules.leaders[i] != 0)
            leaders.push_back(i + 1);
    }
    out["leaders"] = std::move(leaders);
    out["apart"] = pairsToJson(rules.apart);
    out["together"] = pairsToJson(rules.together);
    return out;
}

// Rounds keep their stored order, and each one's groups become an array of arrays of list
// positions.
Json historyToJson(const GroupHistory& history)
{
    Json rounds = Json::array();
    for (const auto& round : history.rounds) {
        Json entry = Json::object();
        entry["date"] = round.date;
        entry["groups"] = round.groups;
        rounds.push_back(std::move(entry));
    }
    return rounds;
}

// A whole number within [low, high]; otherwise the error is recorded and `fallback` given.
int boundedInteger(JsonInput& in, std::string_view key, int low, int high, int fallback)
{
    // The value passes through the range test even when it is `fallback`, so a caller must give a
    // fallback that lies within the range itself.
    const int value = in.integer(key, fallback);
    if (value < low || value > high) {
        in.fail("\"" + std::string(key) + "\" must lie within " + std::to_string(low) + ".." + std::to_string(high));
        return fallback;
    }
    return value;
}

// The fallback 0 lies below the first position, so a value that is no integer fails as well. There
// is no upper bound here because the list may not be known yet; buildGroupFile compares the
// largest position with the list at the end. A bad position is still returned, and the recorded
// error is what stops the write.
int positionValue(const Json& value, std::string_view what, JsonInput& in)
{
    const int position = in.integerValue(value, what, 0);
    if (position < 1)
        in.fail(std::string(what) + " must be list positions from 1");
    return position;
}

GroupSettings setupFromJson(const Json& value, JsonInput& in)
{
    // Starts from the default settings, which also serve as the fallbacks for count, size and
    // speed.
    GroupSettings settings;
    if (!value.is_object()) {
        in.fail("\"setup\" must be an object");
        return settings;
    }
    // With its own JsonInput, keys are looked up inside "setup" only, and allowOnly refuses a key
    // that belongs to another section.
    JsonInput fields(value);
    fields.allowOnly({"mode", "count", "size", "style", "speed", "names"});
    const std::string mode = fields.text("mode", "count");
    if (mode != "count" && mode != "size")
        fields.fail("\"mode\" must be \"count\" or \"size\"");
    // Any text but "size" ends as Count; a wrong one has been recorded as an error just above.
    settings.mode = mode == "size" ? GroupSettings::SizeMode::Size : GroupSettings::SizeMode::Count;
    settings.groupCount = boundedInteger(fields, "count", GroupSettings::MinGroupCount, GroupSettings::MaxGroupCount,
                                         settings.groupCount);
    settings.groupSize = boundedInteger(fields, "size", GroupSettings::MinGroupSize, GroupSettings::MaxGroupSize,
                                        settings.groupSize);
    // The range is checked before the cast, so only 0, 1 or 2 ever becomes a Style.
    settings.style = static_cast<GroupSettings::Style>(boundedInteger(fields, "style", 0, 2, 0));
    settings.speed = boundedInteger(fields, "speed", GroupSettings::MinSpeed, GroupSettings::MaxSpeed, settings.speed);
    if (const Json* names = fields.get("names")) {
        if (!names->is_array() || names->size() > static_cast<std::size_t>(GroupSettings::MaxNames))
            fields.fail("\"names\" must be an array of at most " + std::to_string(GroupSettings::MaxNames) + " texts");
        else {
            for (const auto& name : *names) {
                settings.names.push_back(fields.textValue(name, "names", ""));
                // A name is one field of a line, so besides the limit of NameFieldLimit - 1 CP949
                // bytes a ";" is refused, as it would split the field.
                checkStorable(settings.names.back(), "a group name", GroupSettings::NameFieldLimit - 1, true, fields);
            }
        }
    }
    // Errors in `fields` do not reach `in` by themselves; without this step a bad setup would be
    // written.
    if (!fields.ok())
        in.fail("in \"setup\": " + fields.error());
    return settings;
}

// A null `value` means the key is absent and gives no pairs and no error. A malformed entry ends
// the reading with the pairs found so far, and the error it records keeps them from being written.
std::vector<GroupRules::Pair> pairsFromJson(const Json* value, std::string_view what, JsonInput& in)
{
    std::vector<GroupRules::Pair> pairs;
    if (!value)
        return pairs;
    if (!value->is_array()) {
        in.fail("\"" + std::string(what) + "\" must be an array of pairs");
        return pairs;
    }
    for (const auto& pair : *value) {
        if (!pair.is_array() || pair.size() != 2) {
            in.fail("\"" + std::string(what) + "\" must be an array of pairs");
            return pairs;
        }
        pairs.emplace_back(positionValue(pair[0], what, in), positionValue(pair[1], what, in));
    }
    return pairs;
}

GroupRules rulesFromJson(const Json& value, JsonInput& in)
{
    GroupRules rules;
    if (!value.is_object()) {
        in.fail("\"rules\" must be an object");
        return rules;
    }
    JsonInput fields(value);
    fields.allowOnly({"genderBalance", "memoryLength", "levels", "leaders", "apart", "together"});
    rules.genderBalance = fields.flag("genderBalance", rules.genderBalance);
    // Falls back to 0, so a "rules" object without this key leaves no room for any round of
    // "history".
    rules.memoryLength = boundedInteger(fields, "memoryLength", 0, GroupRules::MaxMemory, 0);
    if (const Json* levels = fields.get("levels")) {
        if (!levels->is_array())
            fields.fail("\"levels\" must be an array");
        else {
            for (std::size_t i = 0; i < levels->size(); ++i) {
                // Entry `i` belongs to the student at position i + 1.
                const std::string text = fields.textValue((*levels)[i], "levels", "");
                int level = 0;
                // The bound is tested before the array is read. "중" stops at 2, which is its
                // level, while an unknown text runs on to 4, one past the last entry.
                while (level < 4 && text != LevelNames[level])
                    ++level;
                if (level == 4)
                    fields.fail("\"levels\" holds \"상\", \"중\", \"하\" or \"\" per student");
                else
                    rules.setLevel(static_cast<int>(i) + 1, static_cast<GroupRules::Level>(level));
            }
        }
    }
    // Positions turn back into per-student flags through setLeader, the reverse of what
    // rulesToJson does.
    if (const Json* leaders = fields.get("leaders")) {
        if (!leaders->is_array())
            fields.fail("\"leaders\" must be an array of list positions");
        else {
            for (const auto& leader : *leaders)
                rules.setLeader(positionValue(leader, "leaders", fields), true);
        }
    }
    // The rules object judges each pair. When it takes none, that becomes an error, so a rule the
    // JSON asks for is not dropped silently.
    for (const auto& [a, b] : pairsFromJson(fields.get("apart"), "apart", fields)) {
        if (!rules.addApart(a, b))
            fields.fail("\"apart\" pairs two different students");
    }
    for (const auto& [a, b] : pairsFromJson(fields.get("together"), "together", fields)) {
        if (!rules.addTogether(a, b))
            fields.fail("\"together\" pairs two different students");
    }
    if (!fields.ok())
        in.fail("in \"rules\": " + fields.error());
    return rules;
}

// Stops at the first bad round and returns those before it; the error in `in` then keeps the file
// from being written.
GroupHistory historyFromJson(const Json& value, JsonInput& in)
{
    GroupHistory history;
    if (!value.is_array() || value.size() > static_cast<std::size_t>(GroupHistory::MaxRounds)) {
        in.fail("\"history\" must be an array of at most " + std::to_string(GroupHistory::MaxRounds) + " rounds");
        return history;
    }
    for (const auto& entry : value) {
        JsonInput fields(entry);
        if (!entry.is_object()) {
            in.fail("a round of \"history\" must be an object");
            return history;
        }
        fields.allowOnly({"date", "groups"});
        GroupHistory::Round round;
        round.date = fields.text("date", "");
        // The parse only tests the date. The round keeps the text as it was given, which is also
        // the form historyToJson writes.
        if (!CivilDate::fromStored(round.date))
            fields.fail("\"date\" must be a date such as 2026-12-01");
        const Json* groups = fields.get("groups");
        // Shared by all groups of one round and made anew for the next. Groups [1, 2] and [2, 3]
        // in one round fail at the second 2, while the same student may stand in every round.
        std::set<int> seen;
        // A missing key, a value that is no array and an empty array are all refused, so a round
        // that is kept has at least one group, and each group at least one student.
        if (!groups || !groups->is_array() || groups->empty())
            fields.fail("\"groups\" must be an array of groups");
        else {
            for (const auto& group : *groups) {
                if (!group.is_array() || group.empty()) {
                    fields.fail("each group must be an array of list positions");
                    break;
                }
                std::vector<int> members;
                for (const auto& member : group) {
                    const int p = positionValue(member, "groups", fields);
                    if (!seen.insert(p).second)
                        fields.fail("a student stands twice in one round");
                    members.push_back(p);
                }
                round.groups.push_back(std::move(members));
            }
        }
        if (!fields.ok()) {
            in.fail("in \"history\": " + fields.error());
            return history;
        }
        history.rounds.push_back(std::move(round));
    }
    return history;
}

} // namespace

// A section the reader did not meet gives no key at all, so its absence can be told from one that
// holds default values. The streams go unused because this kind puts its student table straight
// into the object.
void dumpGroupFile(std::string_view bytes, ReaderChoice reader, Json& out, CellStreams&)
{
    GroupDrawDocument document;
    const auto result = GroupDrawFile::read(bytes, document,
                                            reader == ReaderChoice::Editor ? GroupDrawFile::Reader::Editor
                                                                           : GroupDrawFile::Reader::Runner);
    // These two are written for every file, even when there is nothing to report.
    out["messages"] = messagesToJson(result.messages);
    out["diagnostics"] = messagesToJson(result.diagnostics);
    if (result.versionRead)
        out["version"] = result.version;
    if (result.has("@studentlist@"))
        out["students"] = studentsToJson(document.students);
    if (result.has("@setup@"))
        out["setup"] = setupToJson(document.settings);
    if (result.has("@sound@"))
        out["sound"] = mediaToJson(document.music);
    if (result.has("@image@"))
        out["image"] = mediaToJson(document.picture);
    if (result.has("@rules@"))
        out["rules"] = rulesToJson(document.rules);
    if (result.has("@history@"))
        out["history"] = historyToJson(document.history);
    if (result.has("@lastmodify@"))
        out["lastmodify"] = document.lastModified;
    if (result.has("@information@"))
        out["information"] = document.description;
}

// Gives the file's bytes, or nullopt with the reason in `in`. Reading goes on after an error in
// one section, and the single test before the write catches whatever was recorded.
std::optional<std::string> buildGroupFile(JsonInput& in, const CivilDate& today)
{
    // "messages", "diagnostics" and "version" are accepted so that a dump can be built again
    // unchanged, but nothing below reads them.
    in.allowOnly({"kind", "messages", "diagnostics", "version", "students", "setup", "sound", "image", "rules",
                  "history", "lastmodify", "information"});
    GroupDrawDocument document;
    // This key and the ones after it are optional; where one is missing the new document's own
    // value stays.
    if (const CellTable* students = in.table("students"))
        document.students = studentsFromTable(*students);
    if (const Json* setup = in.get("setup"))
        document.settings = setupFromJson(*setup, in);
    if (const Json* sound = in.get("sound"))
        document.music = mediaFromJson(*sound, "sound", in);
    if (const Json* image = in.get("image"))
        document.picture = mediaFromJson(*image, "image", in);
    if (const Json* rules = in.get("rules"))
        document.rules = rulesFromJson(*rules, in);
    if (const Json* history = in.get("history"))
        document.history = historyFromJson(*history, in);
    // Roundtrip relies on this to keep the date that was read; today's is used when the JSON gives
    // none.
    const CivilDate date = in.date("lastmodify").value_or(today);
    document.description = in.text("information", document.description);
    // The description is a whole line, not a field, so ";" is allowed, and it must stay one byte
    // below the reader's line limit.
    checkStorable(document.description, "\"information\"", ByteReader::MaxLineBytes - 1, false, in);
    // These checks need the list, the rules and the history together, so they come after all
    // sections are read. With 30 students, a leader or a past group member at position 31 is
    // refused.
    const int students = document.students.studentCount();
    if (document.rules.largestStudent() > students || document.history.largestStudent() > students)
        in.fail("\"rules\" and \"history\" name only students of the list (1.." + std::to_string(students) + ")");
    // With a "memoryLength" of 2, a history of three rounds is refused rather than cut to the last
    // two.
    if (document.history.rounds.size() > static_cast<std::size_t>(document.rules.memoryLength))
        in.fail("\"history\" holds at most \"memoryLength\" rounds");
    if (!in.ok())
        return std::nullopt;
    return GroupDrawFile::write(document, date);
}

} // namespace kelvora::kvfile
