#pragma once

#include <QString>
#include <QStringList>

namespace kelvora {

// The file a program was started with: its only argument (a path, or a file: address as
// some file managers pass), made absolute so it shows as the open dialog would give it.
// Empty when the program was started without one, as the launcher starts it.
class StartFile {
public:
    static QString path(const QStringList& arguments);
};

} // namespace kelvora
