#pragma once

#include <QString>
#include <QValidator>

#include <cstddef>

namespace kelvora {

// Keeps a text field to what a file field can hold: no ";" (it ends a field), no line end
// (it ends the line), only characters CP949 can encode, and at most maxBytes CP949 bytes.
// Refused characters are taken out as they are typed; a text that would grow past the limit
// is refused whole. refused() tells why, in a line meant for a label near the field.
class StorableTextValidator : public QValidator {
    Q_OBJECT
public:
    explicit StorableTextValidator(std::size_t maxBytes, QObject* parent = nullptr);

    State validate(QString& input, int& position) const override;

    static QString separatorHint();
    static QString unencodableHint();
    QString lengthHint() const;

signals:
    // Something typed was taken out or refused; the hint says why.
    void refused(const QString& hint) const;

private:
    std::size_t maxBytes_;
};

} // namespace kelvora
