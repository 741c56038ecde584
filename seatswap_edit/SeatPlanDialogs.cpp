/*
 * Runs the file dialogs around saving and opening a seat plan, and reports the outcome in message
 * boxes over the parent window. Saving hands the grid to SeatPlanFile; opening reads the bytes,
 * asks before placed students are lost, then parses into a copy. The caller's grid is not touched
 * on either path: open() returns a new grid, or nullopt to keep the current one.
 */
#include "seatswap_edit/SeatPlanDialogs.h"

#include "seatswap_edit/SeatEditorTexts.h"
#include "seatswap_edit/engine/SeatLayoutEdits.h"

#include "core/FileIo.h"
#include "core/FileMessages.h"
#include "core/SeatListBlock.h"
#include "ui/FileRequests.h"
#include "ui/GuiTools.h"

namespace kelvora {
namespace {

} // namespace

SeatPlanDialogs::SeatPlanDialogs(Dialogs& dialogs, QWidget* parent) : dialogs_(dialogs), parent_(parent) { }

void SeatPlanDialogs::save(const SeatGrid& grid)
{
    const QString path = dialogs_.saveFile(parent_,
                                           fileRequests::toSave(SeatPlanFile::SaveFilter, SeatPlanFile::Extension));
    if (path.isEmpty())
        return;
    const SaveResult saved = SeatPlanFile::save(gui::localPath(path), grid, Version);
    if (saved)
        show(gui::fromUtf8(SeatPlanFile::SavedReminder), Dialogs::Icon::Information);
    else
        show(QString::fromStdString(saved.message), Dialogs::Icon::Error);
}

std::optional<SeatGrid> SeatPlanDialogs::open(const SeatGrid& current)
{
    const QString path = dialogs_.openFile(parent_,
                                           fileRequests::toOpen(SeatPlanFile::OpenFilter, SeatPlanFile::Extension));
    if (path.isEmpty())
        return std::nullopt;
    // Read before the question below, so a file that cannot be read never makes the teacher agree
    // to losing students.
    const auto bytes = readFileBytes(gui::localPath(path));
    if (!bytes) {
        show(gui::fromUtf8(messages::OpenError), Dialogs::Icon::Error);
        return std::nullopt;
    }
    // Asked only when the search finds a cell in the current grid; any answer but Yes keeps that
    // grid.
    if (SeatLayoutEdits::firstActiveCell(current, true) != SeatLayoutEdits::NoCell &&
        dialogs_.message(
            parent_, gui::fromUtf8(seatEditorTexts::Caption),
            QStringLiteral("자리 데이터를 열면 배치된 학생과 고정석이 모두 지워집니다.\n계속하시겠습니까?"),
            Dialogs::Icon::Question, Dialogs::Buttons::YesNo) != Dialogs::Answer::Yes)
        return std::nullopt;
    // Parsing writes into a copy, so current stays intact whatever the block holds.
    SeatGrid read = current;
    const auto result = SeatListBlock::read(*bytes, Version, read);
    for (const std::string& message : result.messages)
        show(QString::fromStdString(message), Dialogs::Icon::Warning);
    return read;
}

void SeatPlanDialogs::show(const QString& message, Dialogs::Icon icon)
{
    dialogs_.message(parent_, gui::fromUtf8(seatEditorTexts::Caption), message, icon);
}

} // namespace kelvora
