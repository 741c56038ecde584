#include "core/SeatChangeFile.h"
#include "core/SeatListBlock.h"
#include "kvfile/DocumentJson.h"
#include "kvfile/KindCodec.h"

#include <array>

namespace kelvora::kvfile {
namespace {

constexpr int SettingCount = 8;

// The eight seating settings in file order; flags as 0 and 1.
std::array<int, SettingCount> settingValues(const SeatingSettings& settings)
{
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
    out.set("layout", layoutToJson(grid));
    out.set("shown", cellDigitsToJson(grid.shown));
    out.set("active", cellDigitsToJson(grid.active));
    out.set("gender", cellDigitsToJson(grid.gender));
    if (withStudents) {
        out.set("seated", cellNumbersToJson(grid.student));
        out.set("fixed", cellDigitsToJson(grid.fixed));
    }
}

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
    if (!value.isArray() || value.items().size() != SettingCount) {
        in.fail("\"setup\" must be an array of eight numbers or nulls");
        return;
    }
    const auto& items = value.items();
    auto number = [&](int i, int fallback) {
        return items[i].isNull() ? fallback : in.integerValue(items[i], "setup", fallback);
    };
    auto flag = [&](int i, bool fallback) {
        return items[i].isNull() ? fallback : in.flagValue(items[i], "setup", fallback);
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

} // namespace

void dumpSeatChangeFile(std::string_view bytes, ReaderChoice reader, Json& out)
{
    const auto which = reader == ReaderChoice::Editor ? SeatChangeFile::Reader::Editor : SeatChangeFile::Reader::Runner;
    SeatChangeDocument document;
    const auto result = SeatChangeFile::read(bytes, document, which);

    out.set("messages", messagesToJson(result.messages));

    out.set("diagnostics", messagesToJson(result.diagnostics));
    if (result.versionRead)
        out.set("version", result.version);
    if (result.has("@studentlist@"))
        out.set("students", studentsToJson(document.students));
    if (result.has("@seatlist@"))
        addGrid(document.grid, true, out);
    if (result.has("@sound@"))
        out.set("sound", mediaToJson(document.music));
    if (result.has("@image@"))
        out.set("image", mediaToJson(document.picture));
    if (result.has("@setup@")) {
        const auto values = settingValues(document.settings);
        Json setup = Json::array();
        for (int i = 0; i < SettingCount; ++i)
            setup.push(i < result.seatingSettingsRead ? Json(values[i]) : Json());
        out.set("setup", std::move(setup));
    }
    if (result.has("@lastmodify@"))
        out.set("lastmodify", document.lastModified);
    if (result.has("@information@"))
        out.set("information", document.description);
}

std::optional<std::string> buildSeatChangeFile(JsonInput& in, const CivilDate& today)
{
    in.allowOnly({"kind", "messages", "diagnostics", "version", "students", "layout", "shown", "active", "gender",
                  "seated", "fixed", "sound", "image", "setup", "lastmodify", "information"});
    SeatChangeDocument document;
    if (const Json* students = in.get("students"))
        document.students = studentsFromJson(*students, in);
    gridFromJson(in, true, document.grid);
    if (const Json* sound = in.get("sound"))
        document.music = mediaFromJson(*sound, "sound", in);
    if (const Json* image = in.get("image"))
        document.picture = mediaFromJson(*image, "image", in);
    if (const Json* setup = in.get("setup"))
        settingsFromJson(*setup, document.settings, in);
    const CivilDate date = in.date("lastmodify").value_or(today);
    document.description = in.text("information", document.description);
    checkStorable(document.description, "\"information\"", ByteReader::MaxLineBytes - 1, false, in);
    if (!in.ok())
        return std::nullopt;
    return SeatChangeFile::write(document, date);
}

void dumpSeatPlanFile(std::string_view bytes, ReaderChoice, Json& out)
{
    SeatGrid grid;
    const auto result = SeatListBlock::read(bytes, SeatChangeFile::Version, grid);
    out.set("messages", messagesToJson(result.messages));
    out.set("version", result.version);
    addGrid(grid, false, out);
}

std::optional<std::string> buildSeatPlanFile(JsonInput& in, const CivilDate&)
{
    in.allowOnly({"kind", "messages", "diagnostics", "version", "layout", "shown", "active", "gender"});
    const int version = in.integer("version", SeatChangeFile::Version);
    SeatGrid grid = SeatGrid::newDocument();
    gridFromJson(in, false, grid);
    if (!in.ok())
        return std::nullopt;
    return SeatListBlock::write(grid, version);
}

} // namespace kelvora::kvfile
