#pragma once

#include <QImage>
#include <QString>

namespace kelvora {

// A QR code of a text, one pixel per module, without the quiet zone (whoever draws it
// leaves white around it); drawn larger by scaling without smoothing.
namespace QrCode {

// A null image when the text does not fit in a QR code.
QImage encode(const QString& text);

} // namespace QrCode

} // namespace kelvora
