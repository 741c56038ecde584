#pragma once

#include "ui/Dialogs.h"

#include <QList>
#include <QStringList>
#include <deque>
#include <variant>

namespace kelvora {

// The dialogs of a test: answers are queued beforehand and everything shown is recorded.
// A box with only an OK button answers OK by itself; any other dialog takes the next
// queued answer, and with none queued it is cancelled (and counted in unanswered()).
class ScriptedDialogs : public Dialogs {
public:
    enum class Kind { Message, OpenFile, SaveFile, Color, Font, Printer, Choice };

    struct Shown {
        Kind kind;
        QString caption;
        QString text;
        Icon icon = Icon::None;
        Buttons buttons = Buttons::Ok;
        FileRequest file;
        // The items of a choice.
        QStringList items;
    };

    void queueAnswer(Answer answer) { answers_.emplace_back(answer); }
    void queuePath(const QString& path) { answers_.emplace_back(path); }
    void queueColor(const QColor& color) { answers_.emplace_back(color); }
    void queueFont(const QFont& font) { answers_.emplace_back(font); }
    void queuePrinterAccepted(bool accepted) { answers_.emplace_back(accepted); }
    // The index of the item the next choice picks.
    void queueChoice(int index) { answers_.emplace_back(index); }
    // Cancels whatever dialog comes next.
    void queueCancel() { answers_.emplace_back(std::monostate()); }

    const QList<Shown>& shown() const { return shown_; }
    // The texts of the message boxes shown, in order.
    QStringList messages() const;
    int unanswered() const { return unanswered_; }
    int pending() const { return static_cast<int>(answers_.size()); }
    void clear();

    Answer message(QWidget* parent, const QString& caption, const QString& text, Icon icon,
                   Buttons buttons = Buttons::Ok) override;
    QString openFile(QWidget* parent, const FileRequest& request) override;
    QString saveFile(QWidget* parent, const FileRequest& request) override;
    std::optional<QColor> color(QWidget* parent, const QColor& initial) override;
    std::optional<QFont> font(QWidget* parent, const QFont& initial) override;
    bool printerSetup(QWidget* parent, QPrinter& printer) override;
    std::optional<int> choice(QWidget* parent, const QString& caption, const QString& text,
                              const QStringList& items) override;

private:
    using Queued = std::variant<std::monostate, Answer, QString, QColor, QFont, bool, int>;

    // The next answer if it has type T; nullopt (and the answer is used up) otherwise.
    template <typename T> std::optional<T> take();

    std::deque<Queued> answers_;
    QList<Shown> shown_;
    int unanswered_ = 0;
};

} // namespace kelvora
