#include "SectionFileWriter.h"

#include "Cp949.h"

namespace kelvora {

void SectionFileWriter::marker(std::string_view marker)
{
    rawLine(marker);
}

void SectionFileWriter::textLine(std::string_view utf8)
{
    rawLine(cp949::fromUtf8Lossy(utf8));
}

void SectionFileWriter::rawLine(std::string_view bytes)
{
    bytes_ += bytes;
    bytes_ += "\r\n";
}

std::string SectionFileWriter::finish()
{
    bytes_ += "@end@";
    return std::move(bytes_);
}

FieldLine& FieldLine::add(int value)
{
    bytes_ += std::to_string(value);
    bytes_ += ';';
    return *this;
}

FieldLine& FieldLine::add(std::string_view utf8)
{
    bytes_ += cp949::fromUtf8Lossy(utf8);
    bytes_ += ';';
    return *this;
}

} // namespace kelvora
