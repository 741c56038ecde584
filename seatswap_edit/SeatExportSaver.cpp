/*
 * Carries one export from the save dialog to the disk: the caller hands over a function that makes
 * the bytes, and save() asks for a path, writes what the function returns and reports how it went.
 * The dialogs and the page opener are held by reference and must outlive the saver.
 */
#include "seatswap_edit/SeatExportSaver.h"

#include "seatswap_edit/SeatEditorTexts.h"
#include "seatswap_edit/engine/SeatEditorExports.h"

#include "core/FileIo.h"
#include "ui/FileRequests.h"
#include "ui/GuiTools.h"
#include "ui/PageOpener.h"

#include <QUrl>

namespace kelvora {

SeatExportSaver::SeatExportSaver(Dialogs& dialogs, PageOpener& opener, QWidget* parent)
    : dialogs_(dialogs)
    , opener_(opener)
    , parent_(parent)
{
}

bool SeatExportSaver::save(Format format, const std::function<std::string()>& bytes)
{
    const bool text = format == Format::Text;
    const auto request = text ? fileRequests::toSave(SeatEditorExports::TextFilter, SeatEditorExports::TextExtension)
                              : fileRequests::toSave(SeatEditorExports::CsvFilter, SeatEditorExports::CsvExtension);
    const QString path = dialogs_.saveFile(parent_, request);
    if (path.isEmpty())
        return false;
    const QString title = QString::fromUtf8(seatEditorTexts::Title);
    // The bytes are made only here, once a path is known, so a cancelled dialog costs nothing and
    // the export shows the state after the dialog.
    if (!saveFileAtomically(gui::localPath(path), bytes())) {
        dialogs_.message(parent_, title, QString::fromUtf8(SeatEditorExports::WriteError), Dialogs::Icon::Error);
        return false;
    }
    if (dialogs_.message(parent_, title, QString::fromUtf8(SeatEditorExports::Saved), Dialogs::Icon::Information,
                         Dialogs::Buttons::YesNo) == Dialogs::Answer::Yes)
        opener_.open(QUrl::fromLocalFile(path));
    return true;
}

} // namespace kelvora
