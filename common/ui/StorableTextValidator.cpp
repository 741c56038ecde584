#include "ui/StorableTextValidator.h"

#include "core/Cp949.h"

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

} // namespace

StorableTextValidator::StorableTextValidator(std::size_t maxBytes, QObject* parent)
    : QValidator(parent), maxBytes_(maxBytes)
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

QValidator::State StorableTextValidator::validate(QString& input, int& position) const
{
    const bool encodable = cp949::canEncode(input.toStdString());
    bool separators = false;
    for (const QChar c : std::as_const(input))
        separators = separators || isSeparator(c.unicode());

    QString hint;
    if (!encodable || separators) {
        // Walk by code point so that a character outside the BMP goes out whole.
        QString kept;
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

    const bool tooLong = cp949::byteLength(input.toStdString()) > maxBytes_;
    if (tooLong)
        hint = lengthHint();
    if (!hint.isEmpty())
        emit refused(hint);
    return tooLong ? Invalid : Acceptable;
}

} // namespace kelvora
