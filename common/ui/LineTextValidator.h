#pragma once

#include <QValidator>

#include <cstddef>

namespace kelvora {

// Keeps a one-value text line (the description) to what its line can hold: no line end,
// only characters CP949 can encode, at most maxBytes CP949 bytes. Unlike a field, such a
// line may hold ";". Text arrives composed (NFC). Refused characters are taken out as they
// are typed; a text that would grow past the limit is refused whole.
class LineTextValidator : public QValidator {
    Q_OBJECT

public:
    explicit LineTextValidator(std::size_t maxBytes, QObject* parent = nullptr);

    State validate(QString& input, int& position) const override;

    // Call before a program (not the teacher) puts `text` into the box, as when a file is
    // opened. A text already over the limit is then shown and may shrink, but never grow.
    void allowLoaded(const QString& text);
    bool fits(const QString& text) const;
    QString overLimitHint(const QString& text) const;

signals:
    void refused(const QString& hint) const;

private:
    std::size_t maxBytes_;
    // The longest a loaded text over the limit may still be; shrinks as it is shortened.
    mutable std::size_t loadedBytes_ = 0;
};

} // namespace kelvora
