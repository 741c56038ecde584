/*
 * Turns three kinds of settings file into JSON and back. A dump reads the bytes into a settings
 * object and copies its fields out under fixed keys. A build runs the other way: it starts from a
 * default object, takes over the keys the JSON has, and returns the written bytes or nothing. The
 * key names in a dump and its build must stay the same, or a dumped file could no longer be built.
 */
#include "core/LauncherSettings.h"
#include "core/RunnerSettings.h"
#include "core/SeatScreenSettings.h"
#include "kvfile/DocumentJson.h"
#include "kvfile/KindCodec.h"

#include <array>

namespace kelvora::kvfile {
namespace {

// The order here is the order of the numbers in "colors". Dump and build both go through it, so
// they cannot disagree, but moving an entry gives existing JSON other colours. The pointers point
// into the argument and last only as long as it does.
std::array<int*, 6> colours(SeatScreenSettings& settings)
{
    return {&settings.backgroundColour, &settings.frontLabelColour, &settings.boySeatColour,
            &settings.girlSeatColour,   &settings.fixedSeatColour,  &settings.seatTextColour};
}

} // namespace

void dumpSeatScreenSettings(std::string_view bytes, ReaderChoice, Json& out, CellStreams&)
{
    // Not const, because colours() hands out pointers that can be written through.
    SeatScreenSettings settings = SeatScreenSettings::read(bytes);
    out["messages"] = Json::array();
    Json colourList = Json::array();
    for (const int* colour : colours(settings))
        colourList.push_back(*colour);
    out["colors"] = std::move(colourList);
    out["hide_fixed"] = settings.hideFixedSeats;
    out["font"] = settings.fontName;
    out["front_label"] = settings.frontLabelText;
    out["sounds_off"] = settings.soundsOff;
    out["auto_focus"] = settings.autoFocus;
    out["window_mode"] = settings.windowMode;
    out["resolution"] = settings.resolutionIndex;
    out["depth"] = settings.colourDepthIndex;
}

std::optional<std::string> buildSeatScreenSettings(JsonInput& in, const CivilDate&)
{
    // "messages" and "diagnostics" are let through though nothing below reads them, so that the
    // output of a dump can be built unchanged.
    in.allowOnly({"kind", "messages", "diagnostics", "colors", "hide_fixed", "font", "front_label", "sounds_off",
                  "auto_focus", "window_mode", "resolution", "depth"});
    SeatScreenSettings settings;
    if (const Json* colourList = in.get("colors")) {
        // A list of any other length is refused as a whole; five numbers do not set the first five
        // colours.
        if (!colourList->is_array() || colourList->size() != 6) {
            in.fail("\"colors\" must be an array of six numbers");
        } else {
            const auto targets = colours(settings);
            // The colour already in the target goes along with each number, as the present value
            // does for the other keys.
            for (std::size_t i = 0; i < targets.size(); ++i)
                *targets[i] = in.integerValue((*colourList)[i], "colors", *targets[i]);
        }
    }
    settings.hideFixedSeats = in.flag("hide_fixed", settings.hideFixedSeats);
    settings.fontName = in.text("font", settings.fontName);
    checkStorable(settings.fontName, "\"font\"", SeatScreenSettings::TextFieldLimit - 1, true, in);
    settings.frontLabelText = in.text("front_label", settings.frontLabelText);
    checkStorable(settings.frontLabelText, "\"front_label\"", SeatScreenSettings::TextFieldLimit - 1, true, in);
    settings.soundsOff = in.flag("sounds_off", settings.soundsOff);
    settings.autoFocus = in.flag("auto_focus", settings.autoFocus);
    settings.windowMode = in.flag("window_mode", settings.windowMode);
    settings.resolutionIndex = in.integer("resolution", settings.resolutionIndex);
    settings.colourDepthIndex = in.integer("depth", settings.colourDepthIndex);
    // Asked once, after all keys are read: a failure above does not stop the reading, but it keeps
    // any bytes from being returned.
    if (!in.ok())
        return std::nullopt;
    return settings.write();
}

void dumpRunnerSettings(std::string_view bytes, ReaderChoice, Json& out, CellStreams&)
{
    const RunnerSettings settings = RunnerSettings::read(bytes);
    out["messages"] = Json::array();
    out["sounds_off"] = settings.soundsOff;
    out["window_mode"] = settings.windowMode;
}

std::optional<std::string> buildRunnerSettings(JsonInput& in, const CivilDate&)
{
    in.allowOnly({"kind", "messages", "diagnostics", "sounds_off", "window_mode"});
    RunnerSettings settings;
    settings.soundsOff = in.flag("sounds_off", settings.soundsOff);
    settings.windowMode = in.flag("window_mode", settings.windowMode);
    if (!in.ok())
        return std::nullopt;
    return settings.write();
}

void dumpLauncherSettings(std::string_view bytes, ReaderChoice, Json& out, CellStreams&)
{
    const LauncherSettings settings = LauncherSettings::read(bytes);
    out["messages"] = Json::array();
    out["update_check"] = settings.checkUpdateAtStart;
    out["notice"] = settings.fetchNoticeAtStart;
    out["tray"] = settings.useTrayIcon;
    out["hide_on_start"] = settings.hideInTrayOnStart;
}

std::optional<std::string> buildLauncherSettings(JsonInput& in, const CivilDate&)
{
    in.allowOnly({"kind", "messages", "diagnostics", "update_check", "notice", "tray", "hide_on_start"});
    LauncherSettings settings;
    settings.checkUpdateAtStart = in.flag("update_check", settings.checkUpdateAtStart);
    settings.fetchNoticeAtStart = in.flag("notice", settings.fetchNoticeAtStart);
    settings.useTrayIcon = in.flag("tray", settings.useTrayIcon);
    settings.hideInTrayOnStart = in.flag("hide_on_start", settings.hideInTrayOnStart);
    if (!in.ok())
        return std::nullopt;
    return settings.write();
}

} // namespace kelvora::kvfile
