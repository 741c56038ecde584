#include "ui/LineTextValidator.h"

#include "core/Cp949.h"
#include "ui/StorableTextValidator.h"

namespace kelvora {
namespace {

bool isLineEnd(char32_t c)
{
    return c == U'\r' || c == U'\n' || c == U'\u2028' || c == U'\u2029';
}

bool storable(char32_t c)
{
    return !isLineEnd(c) && cp949::canEncode(QString::fromUcs4(&c, 1).toStdString());
}

} // namespace

LineTextValidator::LineTextValidator(std::size_t maxBytes, QObject* parent) : QValidator(parent), maxBytes_(maxBytes)
{
}

QValidator::State LineTextValidator::validate(QString& input, int& position) const
{
    QString kept;
    int keptBeforeCursor = 0;
    int index = 0;
    bool droppedLineEnd = false;
    bool droppedUnencodable = false;
    // By code point, so that a character outside the BMP goes out whole.
    for (const char32_t c : input.toUcs4()) {
        const int width = QChar::requiresSurrogates(c) ? 2 : 1;
        if (storable(c)) {
            kept += QString::fromUcs4(&c, 1);
            if (index < position)
                keptBeforeCursor += width;
        } else {
            droppedLineEnd = droppedLineEnd || isLineEnd(c);
            droppedUnencodable = droppedUnencodable || !isLineEnd(c);
        }
        index += width;
    }
    input = kept;
    position = keptBeforeCursor;

    if (cp949::byteLength(input.toStdString()) > maxBytes_) {
        emit refused(QStringLiteral("이 칸에는 %1바이트까지만 쓸 수 있습니다.").arg(maxBytes_));
        return Invalid;
    }
    if (droppedUnencodable)
        emit refused(StorableTextValidator::unencodableHint());
    else if (droppedLineEnd)
        emit refused(QStringLiteral("줄바꿈은 쓸 수 없습니다."));
    return Acceptable;
}

} // namespace kelvora
