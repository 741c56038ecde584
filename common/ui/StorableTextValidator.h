#pragma once

#include <QString>
#include <QValidator>

#include <cstddef>

namespace kelvora {

// Keeps a text field to what a file field can hold: no ";" (it ends a field), no line end
// (it ends the line), only characters CP949 can encode, and at most maxBytes CP949 bytes.
// Text arrives composed (NFC), so Korean pasted in decomposed form is stored as syllables.
// Refused characters are taken out as they are typed; a text that would grow past the
// limit is refused whole. refused() tells why, in a line meant for a label near the field.
class StorableTextValidator : public QValidator {
    Q_OBJECT
public:
    explicit StorableTextValidator(std::size_t maxBytes, QObject* parent = nullptr);

    State validate(QString& input, int& position) const override;

    // The limit can move, as the room left in a student list line does.
    void setMaxBytes(std::size_t maxBytes) { maxBytes_ = maxBytes; }
    std::size_t maxBytes() const { return maxBytes_; }

    // Call before a program (not the teacher) puts `text` into the box, as when a file is
    // opened. A text already over the limit is then shown and may shrink, but never grow;
    // overLimitHint() says it cannot be saved so.
    void allowLoaded(const QString& text);
    bool fits(const QString& text) const;

    static QString separatorHint();
    static QString unencodableHint();
    QString lengthHint() const;
    QString overLimitHint(const QString& text) const;

    // NFC, with the cursor kept after the same characters.
    static void compose(QString& input, int& position);

signals:
    // Something typed was taken out or refused; the hint says why.
    void refused(const QString& hint) const;

private:
    std::size_t maxBytes_;
    // The longest a loaded text over the limit may still be; shrinks as it is shortened.
    mutable std::size_t loadedBytes_ = 0;
};

} // namespace kelvora
