#include "kvfile/Command.h"
#include "kvfile/DrawCommands.h"
#include "kvfile/FileCommands.h"

#include <algorithm>
#include <array>
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#ifdef _WIN32
#include "core/NativePath.h"

#include <fcntl.h>
#include <io.h>
// windows.h first: shellapi.h takes its types from it.
#include <windows.h>
#include <shellapi.h>
#endif

using namespace kelvora::kvfile;

namespace {

// Every subcommand; a new one adds its line here and its own source file.
constexpr std::array<Command, 5> Commands {{
    {"dump", "dump FILE [--reader editor|runner] [--kind K]", runDump},
    {"build", "build JSON OUT", runBuild},
    {"roundtrip", "roundtrip IN OUT [--kind K]", runRoundtrip},
    {"draw-seats",
     "draw-seats FILE --seed S [--method M] [--order O] [--no-gender B] [--no-deskmate B] [--no-same-seat B]",
     runDrawSeats},
    {"draw-duties", "draw-duties FILE --seed S --method M [--no-repeat B]", runDrawDuties},
}};

// The arguments as UTF-8 text, which Windows hands a program only in UTF-16 (its narrow
// arguments are in the ANSI code page, which cannot hold every Korean file name).
std::vector<std::string> argumentsOf(int argc, char** argv)
{
#ifdef _WIN32
    (void)argv;
    std::vector<std::string> arguments;
    int count = 0;
    if (LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count)) {
        for (int k = 0; k < count; ++k)
            arguments.push_back(kelvora::utf8Path(std::filesystem::path(wide[k])));
        ::LocalFree(wide);
    }
    if (static_cast<int>(arguments.size()) == argc)
        return arguments;
#endif
    return std::vector<std::string>(argv, argv + argc);
}

void printUsage(std::ostream& err)
{
    err << "usage:";
    for (const auto& command : Commands)
        err << (&command == Commands.data() ? " kvfile " : " | kvfile ") << command.usage;
    err << "\n";
}

} // namespace

int main(int argc, char** argv)
{
#ifdef _WIN32
    // The output is the same bytes as on Linux: no line end becomes CR LF.
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
#endif
    const std::vector<std::string> arguments = argumentsOf(argc, argv);
    if (arguments.size() < 2) {
        printUsage(std::cerr);
        return ExitFailure;
    }
    const std::string& name = arguments[1];
    for (const auto& command : Commands) {
        if (command.name != name)
            continue;
        // Whatever goes wrong (memory above all, under a limit), the caller gets the usual
        // failure with one line, never an abort.
        try {
            return command.run(Arguments(arguments.begin() + 2, arguments.end()), std::cout, std::cerr);
        } catch (const std::bad_alloc&) {
            std::cerr << "kvfile: out of memory\n";
        } catch (const std::exception& error) {
            std::string reason = error.what();
            std::replace(reason.begin(), reason.end(), '\n', ' ');
            std::cerr << "kvfile: " << reason << "\n";
        }
        return ExitFailure;
    }
    std::cerr << "kvfile: unknown command " << name << "; ";
    printUsage(std::cerr);
    return ExitFailure;
}
