#include "ui/GuiTools.h"

#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QWidget>

namespace kelvora::gui {

QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

void centreOnScreen(QWidget& window)
{
    if (const QScreen* shown = window.screen())
        window.move(shown->availableGeometry().center() - window.rect().center());
}

std::string localPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

} // namespace kelvora::gui
