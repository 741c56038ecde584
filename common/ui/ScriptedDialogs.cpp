/*
 * Plays a test's queued answers back through the Dialogs interface without showing a window. A
 * dialog method first records what it was asked, then, unless it is a plain OK box, take() removes
 * the front answer and checks its type. Each method turns a missing or mismatched answer into its
 * own form of cancelling, so answers have to be queued in the order the dialogs will come.
 */
#include "ui/ScriptedDialogs.h"

namespace kelvora {

template <typename T> std::optional<T> ScriptedDialogs::take()
{
    if (answers_.empty()) {
        ++unanswered_;
        return std::nullopt;
    }
    Queued next = answers_.front();
    answers_.pop_front();
    if (const T* value = std::get_if<T>(&next))
        return *value;
    // A queued cancel ends here, and so does an answer of another type; both are used up but not
    // counted as unanswered.
    return std::nullopt;
}

QStringList ScriptedDialogs::messages() const
{
    QStringList texts;
    for (const Shown& shown : shown_)
        if (shown.kind == Kind::Message)
            texts << shown.text;
    return texts;
}

void ScriptedDialogs::clear()
{
    answers_.clear();
    shown_.clear();
    unanswered_ = 0;
}

Dialogs::Answer ScriptedDialogs::message(QWidget*, const QString& caption, const QString& text, Icon icon,
                                         Buttons buttons)
{
    shown_.append({Kind::Message, caption, text, icon, buttons, {}, {}});
    // Returns before take(), so a plain notice leaves the queue for the next real question.
    if (buttons == Buttons::Ok)
        return Answer::Ok;
    const auto answer = take<Answer>();
    if (answer)
        return *answer;
    // Cancelling a YesNo box reads as No; other boxes that reach this line give Cancel.
    return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
}

QString ScriptedDialogs::openFile(QWidget*, const FileRequest& request)
{
    shown_.append({Kind::OpenFile, {}, {}, Icon::None, Buttons::Ok, request, {}});
    return take<QString>().value_or(QString());
}

QString ScriptedDialogs::saveFile(QWidget*, const FileRequest& request)
{
    shown_.append({Kind::SaveFile, {}, {}, Icon::None, Buttons::Ok, request, {}});
    return withDefaultExtension(take<QString>().value_or(QString()), request.defaultExtension);
}

std::optional<QColor> ScriptedDialogs::color(QWidget*, const QColor&)
{
    shown_.append({Kind::Color, {}, {}, Icon::None, Buttons::Ok, {}, {}});
    return take<QColor>();
}

std::optional<QFont> ScriptedDialogs::font(QWidget*, const QFont&)
{
    shown_.append({Kind::Font, {}, {}, Icon::None, Buttons::Ok, {}, {}});
    return take<QFont>();
}

bool ScriptedDialogs::printerSetup(QWidget*, QPrinter&)
{
    shown_.append({Kind::Printer, {}, {}, Icon::None, Buttons::Ok, {}, {}});
    return take<bool>().value_or(false);
}

std::optional<int> ScriptedDialogs::choice(QWidget*, const QString& caption, const QString& text,
                                           const QStringList& items)
{
    shown_.append({Kind::Choice, caption, text, Icon::None, Buttons::OkCancel, {}, items});
    const auto index = take<int>();
    // With three items 0 to 2 pass, while -1 or 3 counts as cancelled; the answer is used up all
    // the same.
    if (index && (*index < 0 || *index >= items.size()))
        return std::nullopt;
    return index;
}

} // namespace kelvora
