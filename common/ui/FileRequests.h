#pragma once

#include "ui/Dialogs.h"

#include <QString>

namespace kelvora::fileRequests {

// An open dialog for files of `filter`.
inline Dialogs::FileRequest toOpen(const QString& filter, const QString& defaultExtension = {},
                                   const QString& initialPath = {})
{
    return {filter, defaultExtension, initialPath, false};
}

// The same for a file format's UTF-8 filter and extension constants.
inline Dialogs::FileRequest toOpen(const char* filter, const char* defaultExtension, const QString& initialPath = {})
{
    return toOpen(QString::fromUtf8(filter), QString::fromUtf8(defaultExtension), initialPath);
}

// A save dialog that asks before it overwrites a file.
inline Dialogs::FileRequest toSave(const QString& filter, const QString& defaultExtension,
                                   const QString& initialPath = {})
{
    return {filter, defaultExtension, initialPath, true};
}

inline Dialogs::FileRequest toSave(const char* filter, const char* defaultExtension, const QString& initialPath = {})
{
    return toSave(QString::fromUtf8(filter), QString::fromUtf8(defaultExtension), initialPath);
}

} // namespace kelvora::fileRequests
