#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>

class QPrinter;
class QWidget;

namespace kelvora {

// Every message box and every file, colour, font and printer dialog of the suite goes
// through this facade. Programs use QtDialogs; tests use ScriptedDialogs, so no test ever
// waits on a modal dialog.
class Dialogs {
public:
    enum class Icon { None, Information, Warning, Error, Question };
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    enum class Answer { Ok, Cancel, Yes, No };

    struct FileRequest {
        // Filter in the form "설명(*.kve)|*.kve|설명 2|*.jpg;*.bmp".
        QString filter;
        // Appended, with its dot, to a chosen name that has no extension.
        QString defaultExtension;
        QString initialPath;
        bool promptOverwrite = true;
    };

    virtual ~Dialogs() = default;

    virtual Answer message(QWidget* parent, const QString& caption, const QString& text, Icon icon,
                           Buttons buttons = Buttons::Ok) = 0;
    // The chosen path, or an empty string when cancelled.
    virtual QString openFile(QWidget* parent, const FileRequest& request) = 0;
    virtual QString saveFile(QWidget* parent, const FileRequest& request) = 0;
    virtual std::optional<QColor> color(QWidget* parent, const QColor& initial) = 0;
    virtual std::optional<QFont> font(QWidget* parent, const QFont& initial) = 0;
    // The printer set-up dialog; false when cancelled.
    virtual bool printerSetup(QWidget* parent, QPrinter& printer) = 0;
    // One of `items` picked from a list under `text`: its index, or nullopt when cancelled.
    virtual std::optional<int> choice(QWidget* parent, const QString& caption, const QString& text,
                                      const QStringList& items) = 0;

    // "설명(*.kve)|*.kve" as Qt writes filters: "설명(*.kve) (*.kve)".
    static QString qtFilter(const QString& filter);
    static QString withDefaultExtension(const QString& path, const QString& extension);
};

} // namespace kelvora
