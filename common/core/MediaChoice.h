#pragma once

#include "core/ByteReader.h"
#include "core/RunnerRandom.h"

#include <optional>
#include <string>
#include <vector>

namespace kelvora {

// The teacher's choice of background music or picture for one activity file: a built-in
// item, a random built-in item, or a file of the teacher's own.
struct MediaChoice {
    enum class Kind { Music, Picture };
    static constexpr const char* NoPath = "(열어주세요)";
    static constexpr std::size_t NumberFieldLimit = 256;
    static constexpr std::size_t PathFieldLimit = 1024;

    int index = 0;
    bool random = false;
    bool custom = false;
    std::string path = NoPath;

    bool operator==(const MediaChoice&) const = default;

    // The built-in items of a kind: their captions and their files under the base folder.
    static std::vector<std::string> itemTexts(Kind kind);
    static std::vector<std::string> itemFiles(Kind kind);
    // The file dialog with which the teacher picks a file of the own, and its extension.
    static const char* dialogFilter(Kind kind);
    static const char* defaultExtension(Kind kind);

    // The content line of "@sound@" or "@image@", without its line end (CP949 bytes).
    std::string fieldLine() const;
    // Reads the content line: three numbers, the path, then the rest of the line.
    static MediaChoice read(ByteReader& in);

    // The file to use at the start of an activity: the custom path as it stands, or a
    // built-in file under baseFolder. A random choice draws one pick from `random` and
    // stores it in `index`. nullopt for an index without an item.
    std::optional<std::string> resolve(Kind kind, const std::string& baseFolder, RunnerRandom& random);
};

} // namespace kelvora
