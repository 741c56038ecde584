/*
 * Runs the dump, build and roundtrip commands. A dump goes from a file's bytes through the codec
 * of its kind into a JSON object that is printed on `out`; a build goes from JSON text through the
 * same codec's build into bytes that are saved. A roundtrip joins the two halves in memory,
 * handing the dumped object to buildFile without printing or parsing it. The steps that can fail
 * put a reason on `err` and return an empty result, which the command turns into ExitFailure.
 * Saving is the last step of a build, so a refused one never reaches the output path.
 */
#include "kvfile/FileCommands.h"

#include "core/FileIo.h"
#include "core/SectionLineCheck.h"
#include "kvfile/JsonParser.h"
#include "kvfile/JsonWriter.h"
#include "kvfile/KindCodec.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace kelvora::kvfile {
namespace {

struct Options {
    // Kept in the order given; build and roundtrip take the first as input and the second as
    // output.
    std::vector<std::string> paths;
    // Empty unless --kind was given, in which case kindOf falls back on the file's name.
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
        // Where the command does not allow it, --reader is left to the test below and refused as
        // an unknown option.
        const bool isReader = allowReader && argument == "--reader";
        if (!isKind && !isReader) {
            // Refusing every other "--" word keeps a mistyped option from being counted as a file.
            // A file whose name does start that way can be given as "./--name".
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
        // Stepping `i` here keeps the loop from taking the value for a path. The value is not
        // tested for a leading "--", and when an option is repeated the last value holds.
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

// An explicit --kind wins and the name is then not looked at, so a file with any extension can be
// read.
std::optional<FileKind> kindOf(const Options& options, const std::string& path, std::ostream& err)
{
    const auto kind = options.kind ? options.kind : kindFromPath(path);
    if (!kind)
        err << "kvfile: cannot tell the kind of " << path << " from its name; give --kind\n";
    return kind;
}

// A file's bytes and what dump made of them: the streams read the bytes as they print, so
// the whole stays in one place.
struct DumpedFile {
    std::string bytes;
    Json object = Json::object();
    CellStreams streams;
};

// Null when the file cannot be read or opened, with the reason on `err`. What the reader made of
// the contents goes into the object itself, not into the return value.
std::unique_ptr<DumpedFile> dumpFile(FileKind kind, const std::string& path, ReaderChoice reader, std::ostream& err)
{
    auto bytes = readFileBytes(path);
    if (!bytes) {
        err << "kvfile: cannot open " << path << "\n";
        return nullptr;
    }
    auto dumped = std::make_unique<DumpedFile>();
    // The bytes must be in their final place before the codec sees them: moving a short
    // std::string can copy its characters to a new address, which would leave anything that points
    // into the old one dangling.
    dumped->bytes = std::move(*bytes);
    // runBuild picks its codec by this key, so the printed object names its own kind when it is
    // given back to build.
    dumped->object["kind"] = std::string(kindName(kind));
    codecFor(kind).dump(dumped->bytes, reader, dumped->object, dumped->streams);
    return dumped;
}

// The JSON of a build; its text is let go once it is read.
std::optional<JsonSource> readSource(const std::string& path, std::ostream& err)
{
    const auto text = readFileBytes(path);
    if (!text) {
        err << "kvfile: cannot open " << path << "\n";
        return std::nullopt;
    }
    auto parsed = JsonParser::parseSource(*text);
    if (!parsed.value)
        err << "kvfile: " << path << ": " << parsed.error << "\n";
    // Empty after a parse error, which has been printed by then, so the caller only has to stop.
    return std::move(parsed.value);
}

// The common end of build and roundtrip: codec, line check, save. The codec gets today's date for
// files whose JSON gives none.
int buildFile(FileKind kind, const JsonSource& source, const std::string& outPath, std::ostream& err)
{
    JsonInput in(source);
    const auto bytes = codecFor(kind).build(in, CivilDate::today());
    if (!bytes) {
        err << "kvfile: " << in.error() << "\n";
        return ExitFailure;
    }
    // The activity files are read line by line; a line too long for that is never written.
    const bool sectionFile = kind == FileKind::Kvc || kind == FileKind::Kvt || kind == FileKind::Kve ||
        kind == FileKind::Kvg;
    // The scan runs on the bytes of every kind, but its finding counts only for the four section
    // kinds.
    if (const auto overlong = SectionLineCheck::firstOverlongLine(*bytes); sectionFile && overlong) {
        std::string refusal = SectionLineCheck::refusal(*overlong);
        // The refusal may span several lines; joined by spaces it stays one line after the
        // "kvfile: " prefix.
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
    const auto dumped = dumpFile(*kind, path, options->reader, err);
    if (!dumped)
        return ExitFailure;
    // The streams still read from the bytes in `dumped` here, so it must live until the write is
    // done.
    JsonWriter::write(out, dumped->object, &dumped->streams);
    out << "\n";
    return ExitOk;
}

int runBuild(const Arguments& arguments, std::ostream&, std::ostream& err)
{
    const auto options = parseOptions(arguments, 2, false, err);
    if (!options)
        return ExitFailure;
    // parseOptions accepts --kind for every command, so build has to turn it away itself;
    // otherwise the option would be ignored without a word.
    if (options->kind) {
        err << "kvfile: build takes the kind from the JSON's \"kind\"\n";
        return ExitFailure;
    }
    const std::string& jsonPath = options->paths[0];
    const auto source = readSource(jsonPath, err);
    if (!source)
        return ExitFailure;
    // A missing "kind", one that is not a string and an unknown name all end in the same message.
    // The is_string test must come first, because get_ref to a string is only valid on a string.
    const Json* kindValue = memberOf(source->object, "kind");
    const auto kind = kindValue && kindValue->is_string() ? kindFromName(kindValue->get_ref<const std::string&>())
                                                          : std::nullopt;
    if (!kind) {
        err << "kvfile: " << jsonPath << " must be an object whose \"kind\" is one of the file kinds\n";
        return ExitFailure;
    }
    return buildFile(*kind, *source, options->paths[1], err);
}

// One kind serves both reading and writing, so this rewrites a file and never converts it to
// another kind.
int runRoundtrip(const Arguments& arguments, std::ostream&, std::ostream& err)
{
    const auto options = parseOptions(arguments, 2, false, err);
    if (!options)
        return ExitFailure;
    const std::string& inPath = options->paths[0];
    const auto kind = kindOf(*options, inPath, err);
    if (!kind)
        return ExitFailure;
    const auto dumped = dumpFile(*kind, inPath, ReaderChoice::Editor, err);
    if (!dumped)
        return ExitFailure;
    Json& json = dumped->object;
    // A date the writers cannot hold is replaced by today's, as a save in the editor does.
    for (const char* key : {"lastmodify", "date"}) {
        // Only a key that is present is replaced. Adding a missing one could make the build fail:
        // the group codec, for one, lists "lastmodify" among its keys but not "date".
        const Json* date = memberOf(json, key);
        if (date && !(date->is_string() && CivilDate::fromStored(date->get_ref<const std::string&>())))
            json[key] = CivilDate::today().stored();
    }
    // The object is moved out, but `dumped` stays alive through the call because the streams still
    // need its bytes.
    return buildFile(*kind, JsonSource::of(std::move(json), dumped->streams), options->paths[1], err);
}

} // namespace kelvora::kvfile
