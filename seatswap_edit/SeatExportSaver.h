#pragma once

#include "ui/Dialogs.h"

#include <functional>
#include <string>

class QWidget;

namespace kelvora {

class PageOpener;

// Writes one text or CSV export: the save dialog, an atomic write, the failure message or
// the question whether to open the file, under the program title.
class SeatExportSaver {
public:
    enum class Format { Text, Csv };

    SeatExportSaver(Dialogs& dialogs, PageOpener& opener, QWidget* parent);

    // False when nothing was written: the dialog was cancelled or the write failed.
    bool save(Format format, const std::function<std::string()>& bytes);

private:
    Dialogs& dialogs_;
    PageOpener& opener_;
    QWidget* parent_;
};

} // namespace kelvora
