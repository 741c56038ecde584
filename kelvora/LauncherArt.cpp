/*
 * Paints the launcher's logos, badges and icon with QPainter onto transparent pixmaps, in fixed
 * pixel coordinates. Each picture starts from canvas(), takes its fonts from logoFont() and shares
 * one small palette, while the round 16-pixel icons go through drawRoundBadge(). No state is kept:
 * every call draws its picture anew.
 */
#include "kelvora/LauncherArt.h"

#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace kelvora {
namespace {

// These values have no alpha byte. QColor built from a QRgb ignores alpha and is opaque, so they
// must go through QColor before use.
constexpr QRgb Navy = 0x1f3a68;
constexpr QRgb Teal = 0x1c9c9a;
constexpr QRgb Coral = 0xf07a3c;
// Four tiles, one for each activity of the suite.
constexpr QRgb Tiles[] = {Teal, Coral, Navy, 0x8ab83c};

// A new QPixmap holds undefined pixels, so it is filled before anything is drawn; the parts left
// unpainted then show the widget below.
QPixmap canvas(int width, int height)
{
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QFont logoFont(int pixelSize, int weight)
{
    QFont font(QStringLiteral("돋움"));
    // Sizes are in pixels, not points, so the text keeps its proportion to the fixed coordinates
    // around it whatever the screen's DPI.
    font.setPixelSize(pixelSize);
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

void drawRoundBadge(QPainter& painter, const QRectF& box, const QColor& fill, const QString& sign)
{
    painter.setPen(QPen(fill.darker(130), 1));
    painter.setBrush(fill);
    // Half a pixel comes off each side because the outline is centred on the ellipse's edge: in a
    // 16-pixel box the edge runs from 0.5 to 15.5, and a pen 1 wide then just reaches 0 and 16
    // without being cut.
    painter.drawEllipse(box.adjusted(0.5, 0.5, -0.5, -0.5));
    // The sign scales with the badge: a height of 16 gives 11.52, cut to 11 pixels.
    QFont font = logoFont(static_cast<int>(box.height() * 0.72), QFont::Bold);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignCenter, sign);
}

} // namespace

QPixmap LauncherArt::productLogo()
{
    const QFont nameFont = logoFont(40, QFont::Black);
    const QFont taglineFont = logoFont(13, QFont::Normal);
    const QString name = QStringLiteral("Kelvora");
    const QString tagline = QStringLiteral("우리 반 학급 도우미");
    const int nameWidth = QFontMetrics(nameFont).horizontalAdvance(name);
    // The name is drawn from x = 72, right of the tiles, and the "2" follows 10 pixels after its
    // measured end.
    const int twoLeft = 72 + nameWidth + 10;
    // The font decides the text widths, so the pixmap is measured before it is made: the wider of
    // the two lines, plus a margin of 4. With a name 150 wide, the "2" starts at 232.
    const int width = std::max(twoLeft + QFontMetrics(nameFont).horizontalAdvance(QStringLiteral("2")),
                               74 + QFontMetrics(taglineFont).horizontalAdvance(tagline)) +
        4;

    QPixmap pixmap = canvas(width, 76);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (int i = 0; i < 4; ++i) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(Tiles[i]));
        // i % 2 picks the column and i / 2 the row. Tile 3 starts at (36, 38) and ends at (62,
        // 64), clear of the text at x = 72.
        painter.drawRoundedRect(QRectF(6 + (i % 2) * 30, 8 + (i / 2) * 30, 26, 26), 6, 6);
    }

    painter.setFont(nameFont);
    painter.setPen(QColor(Navy));
    painter.drawText(QRectF(72, 0, nameWidth + 4, 56), Qt::AlignLeft | Qt::AlignVCenter, name);
    painter.setPen(QColor(Coral));
    painter.drawText(QRectF(twoLeft, 0, width - twoLeft, 56), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("2"));

    painter.setFont(taglineFont);
    painter.setPen(QColor(0x55, 0x5f, 0x6d));
    painter.drawText(QRectF(74, 50, width - 74, 22), Qt::AlignLeft | Qt::AlignVCenter, tagline);
    return pixmap;
}

QPixmap LauncherArt::makerLogo()
{
    QPixmap pixmap = canvas(MakerLogoWidth, MakerLogoHeight);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // A leaf of two arcs in the maker's colours.
    QPainterPath leaf;
    // The two curves share both end points, bottom left and top right, so the outline closes by
    // itself. The gradient below runs between the same two points.
    leaf.moveTo(6, 36);
    leaf.cubicTo(6, 16, 18, 6, 34, 6);
    leaf.cubicTo(34, 26, 22, 36, 6, 36);
    QLinearGradient gradient(6, 36, 34, 6);
    gradient.setColorAt(0, QColor(Navy));
    gradient.setColorAt(1, QColor(Teal));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawPath(leaf);
    painter.setPen(QPen(Qt::white, 1.5));
    painter.drawLine(QPointF(9, 33), QPointF(28, 12));

    painter.setFont(logoFont(22, QFont::Bold));
    painter.setPen(QColor(Navy));
    painter.drawText(QRectF(42, 0, MakerLogoWidth - 42, MakerLogoHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Vantrel"));
    return pixmap;
}

QPixmap LauncherArt::statusIcon(Status status)
{
    QPixmap pixmap = canvas(16, 16);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Each badge fills the whole 16 by 16 canvas. A value outside the enum would leave the pixmap
    // transparent.
    switch (status) {
    case Status::Neutral:
        drawRoundBadge(painter, QRectF(0, 0, 16, 16), QColor(0x9a, 0xa3, 0xae), QStringLiteral("?"));
        break;
    case Status::UpToDate:
        // An empty sign leaves the disc bare, and the tick is drawn over it as a line; the badge
        // must come first or it would cover the tick.
        drawRoundBadge(painter, QRectF(0, 0, 16, 16), QColor(0x3a, 0xa6, 0x4c), QString());
        painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(QPolygonF({QPointF(4.5, 8.5), QPointF(7, 11), QPointF(11.5, 5)}));
        break;
    case Status::OldVersion:
        drawRoundBadge(painter, QRectF(0, 0, 16, 16), QColor(Coral), QStringLiteral("!"));
        break;
    }
    return pixmap;
}

QPixmap LauncherArt::noticeIcon()
{
    QPixmap pixmap = canvas(16, 16);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    drawRoundBadge(painter, QRectF(0, 0, 16, 16), QColor(0x2f, 0x6f, 0xc0), QStringLiteral("i"));
    return pixmap;
}

QIcon LauncherArt::applicationIcon()
{
    QPixmap pixmap = canvas(32, 32);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 4; ++i) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(Tiles[i]));
        // The same grid as the logo's, with a step of 16 and tiles of 14: the last one spans 17 to
        // 31, which leaves one pixel free at each edge of the 32.
        painter.drawRoundedRect(QRectF(1 + (i % 2) * 16, 1 + (i / 2) * 16, 14, 14), 3, 3);
    }
    return QIcon(pixmap);
}

} // namespace kelvora
