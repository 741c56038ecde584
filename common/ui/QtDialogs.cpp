#include "ui/QtDialogs.h"

#include "core/SettingsFolder.h"
#include "ui/GuiTools.h"
#include "ui/PresentationDisplay.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QScreen>
#include <QSpacerItem>

namespace kelvora {
namespace {

QMessageBox::Icon boxIcon(Dialogs::Icon icon)
{
    switch (icon) {
    case Dialogs::Icon::Information:
        return QMessageBox::Information;
    case Dialogs::Icon::Warning:
        return QMessageBox::Warning;
    case Dialogs::Icon::Error:
        return QMessageBox::Critical;
    case Dialogs::Icon::Question:
        return QMessageBox::Question;
    case Dialogs::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons boxButtons(Dialogs::Buttons buttons)
{
    switch (buttons) {
    case Dialogs::Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Dialogs::Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Dialogs::Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Dialogs::Buttons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

// A dialog over a runner's stage must stay a window of its own: parented to a control of a
// stage that a graphics view shows, Qt would draw it into the scene, where it is neither a
// window nor modal and clicks on the stage behind it still reach the stage. Such a parent
// is replaced by the window of the view that shows the stage.
QWidget* dialogParent(QWidget* parent)
{
    for (QWidget* widget = parent; widget; widget = widget->parentWidget()) {
        const QGraphicsProxyWidget* proxy = widget->graphicsProxyWidget();
        if (!proxy)
            continue;
        const QGraphicsScene* scene = proxy->scene();
        if (!scene || scene->views().isEmpty())
            return nullptr;
        return scene->views().constFirst()->window();
    }
    return parent;
}

// A dialog over a stage on the projector opens on the teacher's screen, where the teacher
// reads and answers it; the class keeps seeing the stage.
void placeOnTeachersScreen(QDialog& dialog)
{
    const auto* display = qobject_cast<const PresentationDisplay*>(dialog.parentWidget());
    if (!display)
        return;
    QScreen* teacher = display->teacherScreen();
    if (!teacher || teacher == display->screen())
        return;
    dialog.setScreen(teacher);
    dialog.adjustSize();
    QRect place(QPoint(0, 0), dialog.size());
    place.moveCenter(teacher->availableGeometry().center());
    dialog.move(place.topLeft());
}

QString runFileDialog(QWidget* parent, const Dialogs::FileRequest& request, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(dialogParent(parent));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilter(Dialogs::qtFilter(request.filter));
    dialog.setDefaultSuffix(request.defaultExtension);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.promptOverwrite);
    if (!request.initialPath.isEmpty())
        dialog.selectFile(request.initialPath);
    else if (!SettingsFolder::isWritable(gui::localPath(QDir::currentPath())))
        // An installed suite runs in its own folder; the teacher's files are at home.
        dialog.setDirectory(QDir::homePath());
    placeOnTeachersScreen(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return Dialogs::withDefaultExtension(dialog.selectedFiles().constFirst(), request.defaultExtension);
}

} // namespace

int QtDialogs::captionWidth(const QString& caption)
{
    // Title bars use a bold form of the window font; the icon and three buttons take
    // about 150 pixels more.
    constexpr int TitleBarControls = 150;
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    return QFontMetrics(titleFont).horizontalAdvance(caption) + TitleBarControls;
}

void QtDialogs::fitCaption(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    // QMessageBox sizes itself from its layout, so the room goes in as a spacer row.
    grid->addItem(new QSpacerItem(captionWidth(box.windowTitle()), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

Dialogs::Answer QtDialogs::message(QWidget* parent, const QString& caption, const QString& text, Icon icon,
                                   Buttons buttons)
{
    QMessageBox box(boxIcon(icon), caption, text, boxButtons(buttons), dialogParent(parent));
    box.setTextFormat(Qt::PlainText);
    fitCaption(box);
    placeOnTeachersScreen(box);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Ok:
        return Answer::Ok;
    default:
        return Answer::Cancel;
    }
}

QString QtDialogs::openFile(QWidget* parent, const FileRequest& request)
{
    return runFileDialog(parent, request, QFileDialog::AcceptOpen);
}

QString QtDialogs::saveFile(QWidget* parent, const FileRequest& request)
{
    return runFileDialog(parent, request, QFileDialog::AcceptSave);
}

std::optional<QColor> QtDialogs::color(QWidget* parent, const QColor& initial)
{
    const QColor chosen = QColorDialog::getColor(initial, dialogParent(parent));
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

std::optional<QFont> QtDialogs::font(QWidget* parent, const QFont& initial)
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial, dialogParent(parent));
    if (!ok)
        return std::nullopt;
    return chosen;
}

bool QtDialogs::printerSetup(QWidget* parent, QPrinter& printer)
{
    QPrintDialog dialog(&printer, dialogParent(parent));
    return dialog.exec() == QDialog::Accepted;
}

std::optional<int> QtDialogs::choice(QWidget* parent, const QString& caption, const QString& text,
                                     const QStringList& items)
{
    QInputDialog dialog(dialogParent(parent));
    dialog.setWindowTitle(caption);
    dialog.setLabelText(text);
    dialog.setComboBoxItems(items);
    dialog.setComboBoxEditable(false);
    // A list shows every choice at once; names are data, and a list item shows them as text.
    dialog.setOption(QInputDialog::UseListViewForComboBoxItems);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const int index = static_cast<int>(items.indexOf(dialog.textValue()));
    return index >= 0 ? std::optional(index) : std::nullopt;
}

} // namespace kelvora
