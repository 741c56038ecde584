#include "kvfile/DrawCommands.h"

#include "core/DutyDrawFile.h"
#include "core/FileIo.h"
#include "core/SeatChangeFile.h"
#include "dutydraw/DutyAssignmentEngine.h"
#include "dutydraw/OneByOneDutyDraw.h"
#include "kvfile/DocumentJson.h"
#include "kvfile/JsonWriter.h"
#include "seating/OpenedSeatFile.h"
#include "seating/SeatDraw.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <map>
#include <optional>

namespace kelvora::kvfile {
namespace {

constexpr long long MaxSeed = std::numeric_limits<std::uint32_t>::max();

// One FILE and "--name value" options, each given at most once.
class DrawOptions {
public:
    // nullopt with the reason on err when an option is unknown, repeated or without its
    // value, a required one is missing, or there is not exactly one FILE.
    static std::optional<DrawOptions> parse(const Arguments& arguments, std::initializer_list<std::string_view> allowed,
                                            std::initializer_list<std::string_view> required, std::ostream& err)
    {
        DrawOptions options;
        std::vector<std::string> paths;
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            const std::string& argument = arguments[i];
            if (argument.rfind("--", 0) != 0) {
                paths.push_back(argument);
                continue;
            }
            if (std::find(allowed.begin(), allowed.end(), argument) == allowed.end()) {
                err << "kvfile: unknown option " << argument << "\n";
                return std::nullopt;
            }
            if (i + 1 >= arguments.size()) {
                err << "kvfile: " << argument << " needs a value\n";
                return std::nullopt;
            }
            if (!options.values_.emplace(argument, arguments[++i]).second) {
                err << "kvfile: " << argument << " is given twice\n";
                return std::nullopt;
            }
        }
        for (const auto name : required) {
            if (options.values_.count(std::string(name)) == 0) {
                err << "kvfile: " << name << " is required\n";
                return std::nullopt;
            }
        }
        if (paths.size() != 1) {
            err << "kvfile: expected 1 file, got " << paths.size() << "\n";
            return std::nullopt;
        }
        options.path_ = paths.front();
        return options;
    }

    const std::string& path() const { return path_; }

    // Sets `target` from the option when it is given; false with the reason on err when its
    // value is not a whole decimal number from low to high.
    template <typename T>
    bool read(const std::string& name, long long low, long long high, T& target, std::ostream& err) const
    {
        const auto found = values_.find(name);
        if (found == values_.end())
            return true;
        const std::string& text = found->second;
        long long value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
            err << "kvfile: " << name << " takes a whole number from " << low << " to " << high << ", not " << text
                << "\n";
            return false;
        }
        target = static_cast<T>(value);
        return true;
    }

private:
    std::string path_;
    std::map<std::string, std::string, std::less<>> values_;
};

// What the runner holds before a file is read: no students, no seats, no duties. A section
// the file lacks stays so instead of taking the editor's new-document values.
SeatChangeDocument emptySeatChange()
{
    SeatChangeDocument document;
    document.students.resize(1, StudentList::Columns);
    document.grid = SeatGrid();
    return document;
}

DutyDrawDocument emptyDutyDraw()
{
    DutyDrawDocument document;
    document.students.resize(1, StudentList::Columns);
    document.duties.resize(1, DutyList::Columns);
    return document;
}

Json orderToJson(const std::vector<int>& order)
{
    Json array = Json::array();
    for (const int entry : order)
        array.push_back(entry);
    return array;
}

// The seating as the runner's start window computes it; on failure "fail" with the order
// in list order.
Json drawSeats(const SeatChangeDocument& document, const SeatDraw::Choices& choices)
{
    const SeatDraw::Outcome outcome = SeatDraw::run(document, choices);
    Json out = Json::object();
    out["result"] = outcome.seated() ? "ok" : "fail";
    out["seating"] = cellNumbersToJson(outcome.seating);
    out["order"] = orderToJson(outcome.orderMap);
    out["students"] = studentsToJson(outcome.students);
    return out;
}

// The one-by-one draw run to its end as the runner's timers run it: every duty in turn,
// each rolled until its seventh candidate holds it.
DutyAssignmentEngine::Outcome drawOneByOne(const StudentList& students, DutyList& duties, RunnerRandom& random)
{
    const auto counts = DutyAssignmentEngine::count(students, duties);
    OneByOneDutyDraw draw;
    while (draw.nextDuty(duties)) {
        OneByOneDutyDraw::Roll roll;
        while (!roll.finished) {
            roll = draw.roll(students, counts.boys + counts.girls, duties, random);
            if (roll.impossible)
                return {false, OneByOneDutyDraw::NoNameLeftMessage};
        }
    }
    return {};
}

std::optional<std::string> readFile(const std::string& path, std::ostream& err)
{
    auto bytes = readFileBytes(path);
    if (!bytes)
        err << "kvfile: cannot open " << path << "\n";
    return bytes;
}

} // namespace

int runDrawSeats(const Arguments& arguments, std::ostream& out, std::ostream& err)
{
    const auto options = DrawOptions::parse(
        arguments, {"--seed", "--method", "--order", "--no-gender", "--no-deskmate", "--no-same-seat"}, {"--seed"},
        err);
    if (!options)
        return ExitFailure;
    const auto bytes = readFile(options->path(), err);
    if (!bytes)
        return ExitFailure;
    SeatChangeDocument document = emptySeatChange();
    const auto read = SeatChangeFile::read(*bytes, document, SeatChangeFile::Reader::Runner);

    // Values out of range are brought in as the runner brings them in when it opens a file.
    OpenedSeatFile::normalise(document);
    // No rule switched off: the file's seating rules all apply, as they do in the runner
    // until the teacher unticks one.
    SeatDraw::Choices choices {document.settings, {}, RunnerRandom()};
    SeatingSettings& settings = choices.settings;
    std::uint32_t seed = 0;
    const bool valid = options->read("--seed", 0, MaxSeed, seed, err) &&
        options->read("--method", 0, SeatingSettings::AutoShuffle, settings.placementMethod, err) &&
        options->read("--order", 0, SeatingSettings::OrderCount - 1, settings.placementOrder, err) &&
        options->read("--no-gender", 0, 1, settings.noGenderSeparation, err) &&
        options->read("--no-deskmate", 0, 1, settings.notNextToPreviousDeskmate, err) &&
        options->read("--no-same-seat", 0, 1, settings.notOnSameSeatAgain, err);
    if (!valid)
        return ExitFailure;
    choices.random.seed(seed);
    Json json = drawSeats(document, choices);
    json["messages"] = messagesToJson(read.messages);
    json["diagnostics"] = messagesToJson(read.diagnostics);
    out << JsonWriter::text(json) << "\n";
    return ExitOk;
}

int runDrawDuties(const Arguments& arguments, std::ostream& out, std::ostream& err)
{
    const auto options = DrawOptions::parse(arguments, {"--seed", "--method", "--no-repeat"}, {"--seed", "--method"},
                                            err);
    if (!options)
        return ExitFailure;
    const auto bytes = readFile(options->path(), err);
    if (!bytes)
        return ExitFailure;
    DutyDrawDocument document = emptyDutyDraw();
    const auto read = DutyDrawFile::read(*bytes, document, DutyDrawFile::Reader::Runner);

    std::uint32_t seed = 0;
    int method = 0;
    bool noRepeat = document.noRepeat;
    const bool valid = options->read("--seed", 0, MaxSeed, seed, err) && options->read("--method", 0, 1, method, err) &&
        options->read("--no-repeat", 0, 1, noRepeat, err);
    if (!valid)
        return ExitFailure;

    RunnerRandom random(seed);
    DutyList& duties = document.duties;
    // The one-by-one draw never honours the no-repeat option.
    const auto outcome = method == 0
        ? drawOneByOne(document.students, duties, random)
        : DutyAssignmentEngine::drawAllAtOnce(document.students, duties, DutyAssignmentEngine::previousHolders(duties),
                                              noRepeat, random);
    Json json = Json::object();
    json["result"] = outcome.complete ? "ok" : "fail";
    json["duties"] = dutiesToJson(duties);
    if (!outcome.complete)
        json["message"] = outcome.message;
    json["messages"] = messagesToJson(read.messages);
    json["diagnostics"] = messagesToJson(read.diagnostics);
    out << JsonWriter::text(json) << "\n";
    return ExitOk;
}

} // namespace kelvora::kvfile
