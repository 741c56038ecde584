#pragma once

#include "ui/Dialogs.h"

#include "core/SeatGrid.h"

#include <optional>

class QWidget;

namespace kelvora {

// Opening and saving seat plan files (.kvp) from the seat layout editor, with the dialogs
// and messages around them.
class SeatPlanDialogs {
public:
    static constexpr int Version = 208;

    SeatPlanDialogs(Dialogs& dialogs, QWidget* parent);

    // The reminder that students are not saved follows a save; a failed one is reported.
    void save(const SeatGrid& grid);
    // The grid the chosen file holds, read in full before anything is replaced; nullopt when
    // nothing was chosen, the file cannot be read, or the teacher keeps the placed students.
    std::optional<SeatGrid> open(const SeatGrid& current);

private:
    void show(const QString& text, Dialogs::Icon icon);

    Dialogs& dialogs_;
    QWidget* parent_;
};

} // namespace kelvora
