/*
 * Filters a typed line and then measures what is left. validate() rebuilds the text from its
 * storable characters, moves the cursor to match and compares the CP949 byte length with the
 * limit, reporting through refused(). allowLoaded() has to run before a program sets a text over
 * the limit, since it raises the ceiling validate() uses.
 */
#include "ui/LineTextValidator.h"

#include "core/Cp949.h"
#include "ui/StorableTextValidator.h"

#include <algorithm>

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

std::size_t bytesOf(const QString& text)
{
    return cp949::byteLength(text.toStdString());
}

} // namespace

LineTextValidator::LineTextValidator(std::size_t maxBytes, QObject* parent)
    : QValidator(parent)
    , maxBytes_(maxBytes) { }

void LineTextValidator::allowLoaded(const QString& text)
{
    loadedBytes_ = bytesOf(text);
}

bool LineTextValidator::fits(const QString& text) const
{
    return bytesOf(text) <= maxBytes_;
}

QString LineTextValidator::overLimitHint(const QString& text) const
{
    return QStringLiteral("이 칸에는 %1바이트까지만 쓸 수 있는데 지금 %2바이트입니다. 줄여야 저장할 수 있습니다.")
        .arg(maxBytes_)
        .arg(bytesOf(text));
}

QValidator::State LineTextValidator::validate(QString& input, int& position) const
{
    StorableTextValidator::compose(input, position);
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
            // The cursor moves back by what was dropped before it: "a\nb" with the cursor at 2
            // becomes "ab" with the cursor at 1.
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

    const std::size_t bytes = bytesOf(input);
    // A loaded text over the limit may shrink but never grow again.
    if (bytes > std::max(maxBytes_, loadedBytes_)) {
        emit refused(QStringLiteral("이 칸에는 %1바이트까지만 쓸 수 있습니다.").arg(maxBytes_));
        // Invalid makes a line edit keep its previous text, so the edit is refused as a whole.
        return Invalid;
    }
    if (bytes > maxBytes_) {
        // The ceiling follows the text down: with a limit of 100 and 120 loaded, cutting to 110 is
        // accepted, and 111 is refused from then on.
        loadedBytes_ = bytes;
        emit refused(overLimitHint(input));
        return Acceptable;
    }
    // Once the text is within the limit the allowance ends, and the normal limit holds again.
    loadedBytes_ = 0;
    if (droppedUnencodable)
        emit refused(StorableTextValidator::unencodableHint());
    else if (droppedLineEnd)
        emit refused(QStringLiteral("줄바꿈은 쓸 수 없습니다."));
    return Acceptable;
}

} // namespace kelvora
