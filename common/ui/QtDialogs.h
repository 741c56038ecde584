#pragma once

#include "ui/Dialogs.h"

class QMessageBox;

namespace kelvora {

// The real dialogs. Message boxes show their text as plain text, never as markup.
class QtDialogs : public Dialogs {
public:
    Answer message(QWidget* parent, const QString& caption, const QString& text, Icon icon,
                   Buttons buttons = Buttons::Ok) override;
    QString openFile(QWidget* parent, const FileRequest& request) override;
    QString saveFile(QWidget* parent, const FileRequest& request) override;
    std::optional<QColor> color(QWidget* parent, const QColor& initial) override;
    std::optional<QFont> font(QWidget* parent, const QFont& initial) override;
    bool printerSetup(QWidget* parent, QPrinter& printer) override;
    std::optional<int> choice(QWidget* parent, const QString& caption, const QString& text,
                              const QStringList& items) override;

    // Widens a message box so that its caption shows whole in the title bar beside the
    // window manager's icon and buttons; a short text alone would leave it cut.
    static void fitCaption(QMessageBox& box);
    // The width of title bar a caption needs, its icon and buttons included.
    static int captionWidth(const QString& caption);
};

} // namespace kelvora
