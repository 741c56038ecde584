#include "netballot_host/web/QrCode.h"

#include <qrencode.h>

#include <memory>

namespace kelvora::QrCode {

QImage encode(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // Level M survives a smudged projector screen and keeps the modules of an address large.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString8bit(utf8.constData(), 0, QR_ECLEVEL_M), &QRcode_free);
    if (!code)
        return {};
    const int size = code->width;
    QImage image(size, size, QImage::Format_Mono);
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    image.fill(0);
    for (int y = 0; y < code->width; ++y) {
        for (int x = 0; x < code->width; ++x) {
            if (code->data[y * code->width + x] & 1)
                image.setPixel(x, y, 1);
        }
    }
    return image;
}

} // namespace kelvora::QrCode
