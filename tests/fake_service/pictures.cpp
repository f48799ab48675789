/*
 * Paints a picture from nothing but its path: the path's hash seeds a small number generator,
 * whose draws choose the hue and the place, size and tint of five glows over a gradient.
 * isDrawnPicture tells which paths suit this and belongs before drawPicture, because sizeOf and
 * the choice of format rely on the ending it checks. No state outlives a call.
 */
#include "pictures.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace fake {

namespace {

// FNV-1a: the same number for the same path on every run, unlike qHash.
quint32 stableHash(const QString& text)
{
    quint32 hash = 2166136261u;
    for (const char byte : text.toUtf8()) {
        hash ^= quint8(byte);
        hash *= 16777619u;
    }
    return hash;
}

bool isJpeg(const QString& path)
{
    return path.endsWith(QLatin1String(".jpg"));
}

QSize sizeOf(const QString& path)
{
    // Drops ".jpg" or ".png", both four characters, so "art/a-wide.jpg" is tested as "art/a-wide".
    const QString name = path.chopped(4);
    if (name.endsWith(QLatin1String("-wide")))
        return {1200, 480};
    if (name.endsWith(QLatin1String("-tall")))
        return {360, 640};
    return {400, 400};
}

} // namespace

bool isDrawnPicture(const QString& mediaPath)
{
    return mediaPath.startsWith(QLatin1String("art/"))
        && (isJpeg(mediaPath) || mediaPath.endsWith(QLatin1String(".png")))
        && !mediaPath.contains(QLatin1String(".."));
}

QByteArray drawPicture(const QString& mediaPath)
{
    quint32 hash = stableHash(mediaPath);
    // Each call moves hash on, so adding or removing a draw changes what is drawn after it. The
    // shift skips the low bits, which vary least in such a generator. range must be above 0.
    const auto next = [&hash](int range) {
        hash = hash * 1664525u + 1013904223u;
        return int((hash >> 8) % quint32(range));
    };
    const QSize size = sizeOf(mediaPath);
    const int hue = next(360);
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, size.width(), size.height());
    background.setColorAt(0, QColor::fromHsv(hue, 170, 200));
    background.setColorAt(1, QColor::fromHsv((hue + 50) % 360, 200, 90));
    painter.fillRect(image.rect(), background);
    painter.setPen(Qt::NoPen);
    for (int shape = 0; shape < 5; ++shape) {
        // At a height of 400 the radius is 66 to 265.
        const int radius = size.height() / 6 + next(size.height() / 2);
        const QPointF centre(next(size.width()), next(size.height()));
        QRadialGradient glow(centre, radius);
        glow.setColorAt(0, QColor::fromHsv((hue + 120 + next(120)) % 360, 140, 255, 150));
        // Alpha 0 at the rim lets the glow fade out without an edge.
        glow.setColorAt(1, QColor::fromHsv(hue, 140, 255, 0));
        painter.setBrush(glow);
        painter.drawEllipse(centre, radius, radius);
    }
    painter.end();
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    // PNG lightly compressed: drawn on every request, and only tests ask for it.
    if (isJpeg(mediaPath))
        image.save(&buffer, "JPEG", 85);
    else
        image.save(&buffer, "PNG", 90);
    return encoded;
}

QByteArray pictureType(const QString& mediaPath)
{
    return isJpeg(mediaPath) ? "image/jpeg" : "image/png";
}

} // namespace fake
