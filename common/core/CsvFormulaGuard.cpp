/*
 * Guards a cell according to its first character that is not an apostrophe. Adding and removing
 * the guard share this one test, which is what keeps them inverse to each other.
 */
#include "core/CsvFormulaGuard.h"

#include <string_view>

namespace kelvora::CsvFormulaGuard {
namespace {

constexpr char Apostrophe = '\'';

bool needsGuard(std::string_view cell)
{
    // Apostrophes already in front of a formula character are protected text too.
    const std::size_t first = cell.find_first_not_of(Apostrophe);
    return first != std::string_view::npos && std::string_view("=+-@\t\r").find(cell[first]) != std::string_view::npos;
}

} // namespace

std::string protect(const std::string& cell)
{
    return needsGuard(cell) ? Apostrophe + cell : cell;
}

std::string unprotect(const std::string& cell)
{
    // What follows the apostrophe must itself need a guard: "'=1" becomes "=1", while "'abc" keeps
    // its apostrophe.
    const bool guarded = cell.size() > 1 && cell.front() == Apostrophe && needsGuard(std::string_view(cell).substr(1));
    return guarded ? cell.substr(1) : cell;
}

std::string exportField(std::string_view cell)
{
    // Guarding comes before quoting so that the apostrophe lands inside the quotes: =A,1 is
    // written as "'=A,1".
    const std::string text = protect(std::string(cell));
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

} // namespace kelvora::CsvFormulaGuard
