#pragma once

#include <QValidator>

#include <cstddef>

namespace kelvora {

// Keeps a one-value text line (the description) to what its line can hold: no line end,
// only characters CP949 can encode, at most maxBytes CP949 bytes. Unlike a field, such a
// line may hold ";". Refused characters are taken out as they are typed; a text that
// would grow past the limit is refused whole.
class LineTextValidator : public QValidator {
    Q_OBJECT

public:
    explicit LineTextValidator(std::size_t maxBytes, QObject* parent = nullptr);

    State validate(QString& input, int& position) const override;

signals:
    void refused(const QString& hint) const;

private:
    std::size_t maxBytes_;
};

} // namespace kelvora
