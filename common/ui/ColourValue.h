#pragma once

#include <QColor>

namespace kelvora {

// Colours as the settings and activity files store them: R + 256 * G + 65536 * B.
class ColourValue {
public:
    static QColor toColor(int value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }
    static int fromColor(const QColor& color) { return color.red() + 256 * color.green() + 65536 * color.blue(); }
};

} // namespace kelvora
