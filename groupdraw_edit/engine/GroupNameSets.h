#pragma once

#include <string>
#include <vector>

namespace kelvora {

// The ready sets of group names the editor offers besides "1모둠, 2모둠…" and names typed
// by hand. A set has a name for every group a file can hold.
namespace GroupNameSets {

struct Set {
    // What the drop-down list shows.
    const char* caption;
    std::vector<std::string> names;
};

// The default names first (no names stored), then the ready sets.
const std::vector<Set>& all();

// The set whose names a document's names are: the default for no names, a ready set when
// the names are its first names in order; -1 for names typed by hand.
int setOf(const std::vector<std::string>& names);

// Names typed by hand, separated by ",": blanks around each go, an empty one keeps the
// default name of its place, and names beyond `maxNames` are left out.
std::vector<std::string> parseTyped(const std::string& text, std::size_t maxNames);
std::string joinTyped(const std::vector<std::string>& names);

} // namespace GroupNameSets

} // namespace kelvora
