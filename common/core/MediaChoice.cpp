/*
 * Offers the built-in music and pictures, carries a choice through one content line, and turns it
 * into a file name when an activity starts. fieldLine and read share one field order. An index is
 * taken from the line unchecked, and resolve tests it at use.
 */
#include "core/MediaChoice.h"

#include "core/Cp949.h"
#include "core/DecimalNumber.h"
#include "core/SectionFileWriter.h"

namespace kelvora {

std::vector<std::string> MediaChoice::itemTexts(Kind kind)
{
    if (kind == Kind::Music)
        return {"화려한 등장", "바다로의 즐거운 여행"};
    return {"풍경 1", "풍경 2"};
}

// Matched with itemTexts by position: one index picks both caption and file, so the lists must
// change together.
std::vector<std::string> MediaChoice::itemFiles(Kind kind)
{
    if (kind == Kind::Music)
        return {"snd/bgm1.wma", "snd/bgm2.wma"};
    return {"image/default1.jpg", "image/default2.jpg"};
}

const char* MediaChoice::dialogFilter(Kind kind)
{
    if (kind == Kind::Music)
        return "음악 파일(*.mp3, *.wav, *.wma)|*.mp3;*.wav;*.wma|모든 파일(*.*)|*.*";
    return "이미지 파일(*.jpg, *.bmp)|*.jpg;*.bmp|모든 파일(*.*)|*.*";
}

const char* MediaChoice::defaultExtension(Kind kind)
{
    return kind == Kind::Music ? "mp3" : "jpg";
}

std::string MediaChoice::fieldLine() const
{
    return FieldLine().add(index).addFlag(random).addFlag(custom).add(path).bytes();
}

MediaChoice MediaChoice::read(ByteReader& in)
{
    MediaChoice choice;
    choice.index = readDecimalPrefix(in.readField(NumberFieldLimit));
    choice.random = readDecimalPrefix(in.readField(NumberFieldLimit)) != 0;
    choice.custom = readDecimalPrefix(in.readField(NumberFieldLimit)) != 0;
    choice.path = cp949::toUtf8(in.readField(PathFieldLimit));
    in.skipRestOfLine();
    return choice;
}

std::optional<std::string> MediaChoice::resolve(Kind kind, const std::string& baseFolder, RunnerRandom& random)
{
    // A custom path wins over the random flag and returns before any draw, so the generator state
    // stays as it was.
    if (custom)
        return path;
    const auto files = itemFiles(kind);
    if (this->random)
        index = random.pick(static_cast<int>(files.size()));
    if (index < 0 || index >= static_cast<int>(files.size()))
        return std::nullopt;
    std::string folder = baseFolder;
    // An empty folder gets no slash, which would turn the relative file name into one at the root.
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder + files[static_cast<std::size_t>(index)];
}

} // namespace kelvora
