/*
 * String helpers for the file dialogs that touch neither widgets nor the disk.
 */
#include "ui/Dialogs.h"

#include <QFileInfo>
#include <QStringList>

namespace kelvora {

QString Dialogs::qtFilter(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    // Takes description and pattern in pairs and drops a last part without a partner:
    // "A|*.jpg;*.bmp|B" gives "A (*.jpg *.bmp)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    return filters.join(QStringLiteral(";;"));
}

QString Dialogs::withDefaultExtension(const QString& path, const QString& extension)
{
    // Text after the last dot counts as an extension, so "class.2" stays unchanged.
    if (path.isEmpty() || extension.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + u'.' + extension;
}

} // namespace kelvora
