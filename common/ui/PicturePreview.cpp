/*
 * Fits a loaded picture to a label of fixed size without keeping its proportions: a 400 by 400
 * picture appears as 200 by 150.
 */
#include "ui/PicturePreview.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace kelvora {

PicturePreview::PicturePreview(QWidget* parent) : QGroupBox(QStringLiteral("미리보기"), parent), picture_(new QLabel)
{
    picture_->setFixedSize(PictureWidth, PictureHeight);
    picture_->setScaledContents(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(picture_);
    adjustSize();
}

bool PicturePreview::load(const QString& path)
{
    const QPixmap pixmap(path);
    // Set before the result is checked, so a failed load's null pixmap replaces the previous
    // picture.
    picture_->setPixmap(pixmap);
    return !pixmap.isNull();
}

void PicturePreview::clear()
{
    picture_->clear();
}

} // namespace kelvora
