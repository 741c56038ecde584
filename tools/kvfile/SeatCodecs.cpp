/*
 * Turns seat change and seat plan files into JSON keys and back. A dump reads the bytes into a
 * document or grid and writes its parts to out; a build starts from default values, lays the given
 * keys over them and writes the bytes. The helpers for the grid, the eight settings and the rules
 * come in pairs, whose halves must agree on key names, order and words. An error met by a build
 * helper does not end the build at once: it is recorded in the JsonInput, which each build tests
 * before writing.
 */
#include "core/SeatChangeFile.h"
#include "core/SeatListBlock.h"
#include "kvfile/DocumentJson.h"
#include "kvfile/KindCodec.h"

#include <algorithm>
#include <array>

namespace kelvora::kvfile {
namespace {

constexpr int SettingCount = 8;

// The eight seating settings in file order; flags as 0 and 1.
std::array<int, SettingCount> settingValues(const SeatingSettings& settings)
{
    // The places here are the indexes settingsFromJson reads: noGenderSeparation is 3 in both. A
    // swap on one side alone would exchange settings between dump and build.
    return {settings.placementMethod,
            settings.placementOrder,
            settings.speed,
            settings.noGenderSeparation ? 1 : 0,
            settings.showNoteWhilePlacing ? 1 : 0,
            settings.notNextToPreviousDeskmate ? 1 : 0,
            settings.notOnSameSeatAgain ? 1 : 0,
            settings.hidePreviousSeating ? 1 : 0};
}

void addGrid(const SeatGrid& grid, bool withStudents, Json& out)
{
    out["layout"] = layoutToJson(grid);
    out["shown"] = cellDigitsToJson(grid.shown);
    out["active"] = cellDigitsToJson(grid.active);
    out["gender"] = cellDigitsToJson(grid.gender);
    if (withStudents) {
        out["seated"] = cellNumbersToJson(grid.student);
        out["fixed"] = cellDigitsToJson(grid.fixed);
    }
}

// Where get returns nullptr, that part of the grid stays as the caller set it up, so the starting
// grid supplies the defaults.
void gridFromJson(JsonInput& in, bool withStudents, SeatGrid& grid)
{
    if (const Json* layout = in.get("layout"))
        layoutFromJson(*layout, grid, in);
    if (const Json* shown = in.get("shown"))
        grid.shown = cellDigitsFromJson(*shown, "shown", in);
    if (const Json* active = in.get("active"))
        grid.active = cellDigitsFromJson(*active, "active", in);
    if (const Json* gender = in.get("gender"))
        grid.gender = cellDigitsFromJson(*gender, "gender", in);
    if (!withStudents)
        return;
    if (const Json* seated = in.get("seated"))
        grid.student = cellNumbersFromJson(*seated, "seated", in);
    if (const Json* fixed = in.get("fixed"))
        grid.fixed = cellDigitsFromJson(*fixed, "fixed", in);
}

void settingsFromJson(const Json& value, SeatingSettings& settings, JsonInput& in)
{
    // A wrong length is refused whole, with settings untouched: seven items would not tell which
    // setting was left out.
    if (!value.is_array() || value.size() != SettingCount) {
        in.fail("\"setup\" must be an array of eight numbers or nulls");
        return;
    }
    const Json& items = value;
    // null keeps the value already in settings, so the nulls a dump prints for unread settings
    // build back to the defaults.
    auto number = [&](int i, int fallback) {
        return items[i].is_null() ? fallback : in.integerValue(items[i], "setup", fallback);
    };
    auto flag = [&](int i, bool fallback) {
        return items[i].is_null() ? fallback : in.flagValue(items[i], "setup", fallback);
    };
    settings.placementMethod = number(0, settings.placementMethod);
    settings.placementOrder = number(1, settings.placementOrder);
    settings.speed = number(2, settings.speed);
    settings.noGenderSeparation = flag(3, settings.noGenderSeparation);
    settings.showNoteWhilePlacing = flag(4, settings.showNoteWhilePlacing);
    settings.notNextToPreviousDeskmate = flag(5, settings.notNextToPreviousDeskmate);
    settings.notOnSameSeatAgain = flag(6, settings.notOnSameSeatAgain);
    settings.hidePreviousSeating = flag(7, settings.hidePreviousSeating);
}

// The seating rules after the eight settings: kept-apart pairs as [first, second, "짝 금지"
// or "주변 금지"], front students, K, M, and the memory newest first, each past seating a
// list of runs of students side by side.
Json rulesToJson(const SeatingRuleList& rules)
{
    Json out = Json::object();
    out["frontRows"] = rules.frontRows;
    out["memoryLength"] = rules.memoryLength;
    Json pairs = Json::array();
    for (const auto& pair : rules.keptApart) {
        Json item = Json::array();
        item.push_back(pair.first);
        item.push_back(pair.second);
        // rulesFromJson compares these words exactly, so a change here alone would give a dump
        // that cannot be built again.
        item.push_back(pair.distance == SeatingRuleList::Distance::Around ? "주변 금지" : "짝 금지");
        pairs.push_back(std::move(item));
    }
    out["keptApart"] = std::move(pairs);
    Json front = Json::array();
    for (const int student : rules.frontStudents)
        front.push_back(student);
    out["front"] = std::move(front);
    Json memory = Json::array();
    for (const auto& seating : rules.memory) {
        Json runs = Json::array();
        for (const auto& run : seating) {
            Json students = Json::array();
            for (const int student : run)
                students.push_back(student);
            runs.push_back(std::move(students));
        }
        memory.push_back(std::move(runs));
    }
    out["memory"] = std::move(memory);
    return out;
}

std::vector<int> studentsFromJson(const Json& value, std::string_view what, JsonInput& in)
{
    std::vector<int> students;
    if (!value.is_array()) {
        in.fail("\"" + std::string(what) + "\" must be an array of list positions");
        return students;
    }
    for (const Json& item : value)
        students.push_back(in.integerValue(item, what, 0));
    return students;
}

void rulesFromJson(const Json& value, SeatingRuleList& rules, JsonInput& in)
{
    if (!value.is_object()) {
        in.fail("\"rules\" must be an object");
        return;
    }
    // The nested object gets a JsonInput of its own, so that allowOnly and get work on the keys of
    // the rules and not on the top ones. Its error stays apart from in until it is copied over
    // below.
    JsonInput fields(value);
    fields.allowOnly({"frontRows", "memoryLength", "keptApart", "front", "memory"});
    rules.frontRows = fields.integer("frontRows", rules.frontRows);
    rules.memoryLength = fields.integer("memoryLength", rules.memoryLength);
    if (const Json* pairs = fields.get("keptApart")) {
        // A range loop over a JSON object would walk its member values, so anything but an array
        // is replaced by an empty one and refused after the loop.
        for (const Json& item : pairs->is_array() ? *pairs : Json::array()) {
            // The size is tested before item[2], since indexing a const array past its end is
            // undefined.
            const bool shaped = item.is_array() && item.size() == 3 && item[2].is_string();
            const std::string kind = shaped ? item[2].get<std::string>() : std::string();
            if (!shaped || (kind != "짝 금지" && kind != "주변 금지")) {
                fields.fail("\"keptApart\" holds [first, second, \"짝 금지\" or \"주변 금지\"] items");
                break;
            }
            rules.keptApart.push_back(
                {fields.integerValue(item[0], "keptApart", 0), fields.integerValue(item[1], "keptApart", 0),
                 kind == "주변 금지" ? SeatingRuleList::Distance::Around : SeatingRuleList::Distance::Beside});
        }
        if (!pairs->is_array())
            fields.fail("\"keptApart\" must be an array");
    }
    if (const Json* front = fields.get("front"))
        rules.frontStudents = studentsFromJson(*front, "front", fields);
    if (const Json* memory = fields.get("memory")) {
        if (!memory->is_array())
            fields.fail("\"memory\" must be an array of past seatings");
        // The arrays nest three deep: [[[1, 2], [3]], [[2, 3]]] is two past seatings, the newer
        // one made of the runs 1, 2 and 3 alone.
        for (const Json& seating : memory->is_array() ? *memory : Json::array()) {
            SeatingRuleList::PastSeating runs;
            for (const Json& run : seating.is_array() ? seating : Json::array())
                runs.push_back(studentsFromJson(run, "memory", fields));
            if (!seating.is_array())
                fields.fail("\"memory\" must be an array of past seatings");
            rules.memory.push_back(std::move(runs));
        }
    }
    // The caller asks only in, so without this copy it would go on to write rules that had an
    // error.
    if (!fields.ok())
        in.fail(fields.error());
    // given keeps the rules as they were written, and comparing it after normalise refuses a value
    // that had to be changed instead of storing another one silently. The front students are
    // sorted first, so [3, 1] and [1, 3] give the same copy.
    SeatingRuleList given = rules;
    std::sort(given.frontStudents.begin(), given.frontStudents.end());
    rules.normalise();
    if (rules != given)
        in.fail("\"rules\" holds values out of range or twice (K 1..5, M 0..10, positions from 1)");
}

} // namespace

void dumpSeatChangeFile(std::string_view bytes, ReaderChoice reader, Json& out, CellStreams&)
{
    const auto which = reader == ReaderChoice::Editor ? SeatChangeFile::Reader::Editor : SeatChangeFile::Reader::Runner;
    SeatChangeDocument document;
    const auto result = SeatChangeFile::read(bytes, document, which);

    out["messages"] = messagesToJson(result.messages);

    out["diagnostics"] = messagesToJson(result.diagnostics);
    if (result.versionRead)
        out["version"] = result.version;
    // A missing section gives no key, so its defaults do not look like values that were read.
    if (result.has("@studentlist@"))
        out["students"] = studentsToJson(document.students);
    if (result.has("@seatlist@"))
        addGrid(document.grid, true, out);
    if (result.has("@sound@"))
        out["sound"] = mediaToJson(document.music);
    if (result.has("@image@"))
        out["image"] = mediaToJson(document.picture);
    if (result.has("@setup@")) {
        const auto values = settingValues(document.settings);
        Json setup = Json::array();
        // With seatingSettingsRead at 5, the items 5 to 7 become null.
        for (int i = 0; i < SettingCount; ++i)
            setup.push_back(i < result.seatingSettingsRead ? Json(values[i]) : Json());
        out["setup"] = std::move(setup);
        if (!document.rules.empty())
            out["rules"] = rulesToJson(document.rules);
    }
    if (result.has("@lastmodify@"))
        out["lastmodify"] = document.lastModified;
    if (result.has("@information@"))
        out["information"] = document.description;
}

std::optional<std::string> buildSeatChangeFile(JsonInput& in, const CivilDate& today)
{
    // "messages" and "diagnostics" only tell about a reading and are not used below; listing them
    // lets a dump be given back as it stands.
    in.allowOnly({"kind", "messages", "diagnostics", "version", "students", "layout", "shown", "active", "gender",
                  "seated", "fixed", "sound", "image", "setup", "rules", "lastmodify", "information"});
    SeatChangeDocument document;
    // parseSource moves an array of students into a table and leaves null in the object, so the
    // rows have to be asked for with table and not with get.
    if (const CellTable* students = in.table("students"))
        document.students = studentsFromTable(*students);
    gridFromJson(in, true, document.grid);
    if (const Json* sound = in.get("sound"))
        document.music = mediaFromJson(*sound, "sound", in);
    if (const Json* image = in.get("image"))
        document.picture = mediaFromJson(*image, "image", in);
    if (const Json* setup = in.get("setup"))
        settingsFromJson(*setup, document.settings, in);
    if (const Json* rules = in.get("rules"))
        rulesFromJson(*rules, document.rules, in);
    const CivilDate date = in.date("lastmodify").value_or(today);
    document.description = in.text("information", document.description);
    checkStorable(document.description, "\"information\"", ByteReader::MaxLineBytes - 1, false, in);
    // The reads and checks above can record errors, so the test stands after them all; a read
    // added below it would go unchecked.
    if (!in.ok())
        return std::nullopt;
    return SeatChangeFile::write(document, date);
}

void dumpSeatPlanFile(std::string_view bytes, ReaderChoice, Json& out, CellStreams&)
{
    SeatGrid grid;
    const auto result = SeatListBlock::read(bytes, SeatChangeFile::Version, grid);
    out["messages"] = messagesToJson(result.messages);
    out["version"] = result.version;
    // There are no sections to ask for here, so the grid's keys are written whatever read came
    // back with.
    addGrid(grid, false, out);
}

std::optional<std::string> buildSeatPlanFile(JsonInput& in, const CivilDate&)
{
    in.allowOnly({"kind", "messages", "diagnostics", "version", "layout", "shown", "active", "gender"});
    const int version = in.integer("version", SeatChangeFile::Version);
    // Keys left out keep the cells of a new document. The date parameter has no name, as the write
    // of a plan takes none.
    SeatGrid grid = SeatGrid::newDocument();
    gridFromJson(in, false, grid);
    if (!in.ok())
        return std::nullopt;
    return SeatListBlock::write(grid, version);
}

} // namespace kelvora::kvfile
