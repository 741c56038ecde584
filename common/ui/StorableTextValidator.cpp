/*
 * Cleans and measures the text of an input field in CP949 bytes. validate() composes the text,
 * takes out characters that cannot be stored, then checks the length of what is left. loadedBytes_
 * is carried from one call to the next and lets a loaded text stay over the limit. A length hint
 * replaces a hint from the earlier step, so refused() is emitted at most once per call.
 */
#include "ui/StorableTextValidator.h"

#include "core/Cp949.h"

#include <algorithm>

namespace kelvora {
namespace {

bool isSeparator(char32_t c)
{
    return c == U';' || c == U'\r' || c == U'\n' || c == U'\u2028' || c == U'\u2029';
}

bool canEncode(char32_t c)
{
    return cp949::canEncode(QString::fromUcs4(&c, 1).toStdString());
}

std::size_t bytesOf(const QString& text)
{
    return cp949::byteLength(text.toStdString());
}

} // namespace

StorableTextValidator::StorableTextValidator(std::size_t maxBytes, QObject* parent)
    : QValidator(parent)
    , maxBytes_(maxBytes)
{
}

QString StorableTextValidator::separatorHint()
{
    return QStringLiteral("';' 문자와 줄바꿈은 쓸 수 없습니다.");
}

QString StorableTextValidator::unencodableHint()
{
    return QStringLiteral("저장할 수 없는 글자입니다.");
}

QString StorableTextValidator::lengthHint() const
{
    return QStringLiteral("이 칸에는 %1바이트까지만 쓸 수 있습니다.").arg(maxBytes_);
}

QString StorableTextValidator::overLimitHint(const QString& text) const
{
    return QStringLiteral("이 칸에는 %1바이트까지만 쓸 수 있는데 지금 %2바이트입니다. 줄여야 저장할 수 있습니다.")
        .arg(maxBytes_)
        .arg(bytesOf(text));
}

void StorableTextValidator::compose(QString& input, int& position)
{
    const QString composed = input.normalized(QString::NormalizationForm_C);
    if (composed == input)
        return;
    // Composing just the part before the cursor gives the new position: three jamo that form one
    // syllable turn position 3 into 1.
    position = static_cast<int>(input.left(position).normalized(QString::NormalizationForm_C).size());
    input = composed;
}

void StorableTextValidator::allowLoaded(const QString& text)
{
    loadedBytes_ = bytesOf(text);
}

bool StorableTextValidator::fits(const QString& text) const
{
    return bytesOf(text) <= maxBytes_;
}

QValidator::State StorableTextValidator::validate(QString& input, int& position) const
{
    compose(input, position);
    const bool encodable = cp949::canEncode(input.toStdString());
    bool separators = false;
    for (const QChar c : std::as_const(input))
        separators = separators || isSeparator(c.unicode());

    QString hint;
    if (!encodable || separators) {
        // Walk by code point so that a character outside the BMP goes out whole.
        QString kept;
        // Positions count UTF-16 units of the old text. For "a;b" with the cursor at 2, only "a"
        // is kept before it, so the result is "ab" with the cursor at 1.
        int keptBeforeCursor = 0;
        int index = 0;
        bool droppedUnencodable = false;
        for (const char32_t c : input.toUcs4()) {
            const int width = QChar::requiresSurrogates(c) ? 2 : 1;
            const bool separator = isSeparator(c);
            if (separator || (!encodable && !canEncode(c))) {
                droppedUnencodable = droppedUnencodable || !separator;
            } else {
                kept += QString::fromUcs4(&c, 1);
                if (index < position)
                    keptBeforeCursor += width;
            }
            index += width;
        }
        input = kept;
        position = keptBeforeCursor;
        hint = separators ? separatorHint() : unencodableHint();
        if (separators && droppedUnencodable)
            hint += u' ' + unencodableHint();
    }

    const std::size_t bytes = bytesOf(input);
    // A loaded text over the limit may shrink but never grow again.
    const bool tooLong = bytes > std::max(maxBytes_, loadedBytes_);
    if (tooLong) {
        hint = lengthHint();
    } else if (bytes > maxBytes_) {
        // Each accepted shortening lowers the ceiling. With a limit of 10 and 14 bytes loaded,
        // cutting to 12 is accepted and 13 is then refused; at 10 or less the allowance ends.
        loadedBytes_ = bytes;
        hint = overLimitHint(input);
    } else {
        loadedBytes_ = 0;
    }
    if (!hint.isEmpty())
        emit refused(hint);
    // Invalid makes the line edit keep its previous text.
    return tooLong ? Invalid : Acceptable;
}

} // namespace kelvora
