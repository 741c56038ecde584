#include "kvfile/FileCommands.h"

#include "core/FileIo.h"
#include "core/SectionLineCheck.h"
#include "kvfile/KindCodec.h"

#include <algorithm>
#include <optional>

namespace kelvora::kvfile {
namespace {

struct Options {
    std::vector<std::string> paths;
    std::optional<FileKind> kind;
    ReaderChoice reader = ReaderChoice::Editor;
};

// Positional paths plus the options a command allows; nullopt with the reason on err.
std::optional<Options> parseOptions(const Arguments& arguments, std::size_t pathCount, bool allowReader,
                                    std::ostream& err)
{
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool isKind = argument == "--kind";
        const bool isReader = allowReader && argument == "--reader";
        if (!isKind && !isReader) {
            if (argument.rfind("--", 0) == 0) {
                err << "kvfile: unknown option " << argument << "\n";
                return std::nullopt;
            }
            options.paths.push_back(argument);
            continue;
        }
        if (i + 1 >= arguments.size()) {
            err << "kvfile: " << argument << " needs a value\n";
            return std::nullopt;
        }
        const std::string& value = arguments[++i];
        if (isKind) {
            options.kind = kindFromName(value);
            if (!options.kind) {
                err << "kvfile: unknown kind " << value << "\n";
                return std::nullopt;
            }
        } else if (value == "editor" || value == "runner") {
            options.reader = value == "editor" ? ReaderChoice::Editor : ReaderChoice::Runner;
        } else {
            err << "kvfile: --reader takes editor or runner, not " << value << "\n";
            return std::nullopt;
        }
    }
    if (options.paths.size() != pathCount) {
        err << "kvfile: expected " << pathCount << (pathCount == 1 ? " file" : " files") << ", got "
            << options.paths.size() << "\n";
        return std::nullopt;
    }
    return options;
}

std::optional<FileKind> kindOf(const Options& options, const std::string& path, std::ostream& err)
{
    const auto kind = options.kind ? options.kind : kindFromPath(path);
    if (!kind)
        err << "kvfile: cannot tell the kind of " << path << " from its name; give --kind\n";
    return kind;
}

std::optional<Json> dumpFile(FileKind kind, const std::string& path, ReaderChoice reader, std::ostream& err)
{
    const auto bytes = readFileBytes(path);
    if (!bytes) {
        err << "kvfile: cannot open " << path << "\n";
        return std::nullopt;
    }
    Json out = Json::object();
    out.set("kind", std::string(kindName(kind)));
    codecFor(kind).dump(*bytes, reader, out);
    return out;
}

int buildFile(FileKind kind, const Json& source, const std::string& outPath, std::ostream& err)
{
    JsonInput in(source);
    const auto bytes = codecFor(kind).build(in, CivilDate::today());
    if (!bytes) {
        err << "kvfile: " << in.error() << "\n";
        return ExitFailure;
    }
    // The activity files are read line by line; a line too long for that is never written.
    const bool sectionFile = kind == FileKind::Kvc || kind == FileKind::Kvt || kind == FileKind::Kve;
    if (const auto overlong = SectionLineCheck::firstOverlongLine(*bytes); sectionFile && overlong) {
        std::string refusal = SectionLineCheck::refusal(*overlong);
        std::replace(refusal.begin(), refusal.end(), '\n', ' ');
        err << "kvfile: " << refusal << "\n";
        return ExitFailure;
    }
    if (!saveFileAtomically(outPath, *bytes)) {
        err << "kvfile: cannot write " << outPath << "\n";
        return ExitFailure;
    }
    return ExitOk;
}

} // namespace

int runDump(const Arguments& arguments, std::ostream& out, std::ostream& err)
{
    const auto options = parseOptions(arguments, 1, true, err);
    if (!options)
        return ExitFailure;
    const std::string& path = options->paths.front();
    const auto kind = kindOf(*options, path, err);
    if (!kind)
        return ExitFailure;
    const auto json = dumpFile(*kind, path, options->reader, err);
    if (!json)
        return ExitFailure;
    json->write(out);
    out << "\n";
    return ExitOk;
}

int runBuild(const Arguments& arguments, std::ostream&, std::ostream& err)
{
    const auto options = parseOptions(arguments, 2, false, err);
    if (!options)
        return ExitFailure;
    if (options->kind) {
        err << "kvfile: build takes the kind from the JSON's \"kind\"\n";
        return ExitFailure;
    }
    const std::string& jsonPath = options->paths[0];
    const auto text = readFileBytes(jsonPath);
    if (!text) {
        err << "kvfile: cannot open " << jsonPath << "\n";
        return ExitFailure;
    }
    const auto parsed = Json::parse(*text);
    if (!parsed.value) {
        err << "kvfile: " << jsonPath << ": " << parsed.error << "\n";
        return ExitFailure;
    }
    const Json& source = *parsed.value;
    const Json* kindValue = source.find("kind");
    if (!source.isObject() || !kindValue || !kindValue->isString() || !kindFromName(kindValue->asString())) {
        err << "kvfile: " << jsonPath << " must be an object whose \"kind\" is one of the file kinds\n";
        return ExitFailure;
    }
    return buildFile(*kindFromName(kindValue->asString()), source, options->paths[1], err);
}

int runRoundtrip(const Arguments& arguments, std::ostream&, std::ostream& err)
{
    const auto options = parseOptions(arguments, 2, false, err);
    if (!options)
        return ExitFailure;
    const std::string& inPath = options->paths[0];
    const auto kind = kindOf(*options, inPath, err);
    if (!kind)
        return ExitFailure;
    auto json = dumpFile(*kind, inPath, ReaderChoice::Editor, err);
    if (!json)
        return ExitFailure;
    // A date the writers cannot hold is replaced by today's, as a save in the editor does.
    for (const char* key : {"lastmodify", "date"}) {
        const Json* date = json->find(key);
        if (date && !CivilDate::fromStored(date->asString()))
            json->set(key, CivilDate::today().stored());
    }
    return buildFile(*kind, *json, options->paths[1], err);
}

} // namespace kelvora::kvfile
