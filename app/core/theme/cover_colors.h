// The tint of a cover: its average colour forced into a narrow, dark-ish band of saturation and
// lightness, so that any cover gives a readable background.
#pragma once

#include <QByteArray>
#include <QtQmlIntegration/qqmlintegration.h>
#include <QColor>
#include <QObject>

#include <optional>

namespace lirafon {

struct CvCoverColors {
    Q_GADGET
    QML_VALUE_TYPE(cvCoverColors)
    Q_PROPERTY(QColor base MEMBER base)
    Q_PROPERTY(QColor deep MEMBER deep)

public:
    QColor base;   // the tint
    QColor deep;   // the same hue and saturation, darker
    bool operator==(const CvCoverColors&) const = default;
};

// Decodes the image at 24 x 24 and averages its pixels of alpha 128 or more; none when the bytes
// are no image or no pixel is opaque enough.
std::optional<CvCoverColors> coverColorsOf(const QByteArray& imageBytes);

// The shaping step alone, for an average colour.
CvCoverColors shapeCoverColors(const QColor& average);

} // namespace lirafon
