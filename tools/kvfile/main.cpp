#include "kvfile/Command.h"
#include "kvfile/DrawCommands.h"
#include "kvfile/FileCommands.h"

#include <algorithm>
#include <array>
#include <exception>
#include <iostream>
#include <new>
#include <string>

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
    if (argc < 2) {
        printUsage(std::cerr);
        return ExitFailure;
    }
    const std::string name = argv[1];
    for (const auto& command : Commands) {
        if (command.name != name)
            continue;
        // Whatever goes wrong (memory above all, under a limit), the caller gets the usual
        // failure with one line, never an abort.
        try {
            return command.run(Arguments(argv + 2, argv + argc), std::cout, std::cerr);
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
