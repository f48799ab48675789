// The type scale: fourteen text styles in Vazirmatn (Poppins for Latin display text), coloured
// from the palette.
#pragma once

#include "cv_palette.h"

#include <QColor>
#include <QtQmlIntegration/qqmlintegration.h>
#include <QFont>
#include <QObject>

namespace lirafon {

// A text style as QML applies it: `font: style.font; color: style.color;
// lineHeight: style.lineHeight; lineHeightMode: Text.ProportionalHeight`.
struct CvTextStyle {
    Q_GADGET
    QML_VALUE_TYPE(cvTextStyle)
    Q_PROPERTY(QFont font MEMBER font)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(qreal lineHeight MEMBER lineHeight)

public:
    QFont font;
    QColor color;
    qreal lineHeight = 1.0;   // a multiple of the font size

    // The style with another colour or weight.
    CvTextStyle withColor(const QColor& other) const;
    CvTextStyle withWeight(QFont::Weight weight) const;

    bool operator==(const CvTextStyle&) const = default;
};

struct CvTextTheme {
    Q_GADGET
    QML_VALUE_TYPE(cvTextTheme)
    Q_PROPERTY(lirafon::CvTextStyle displayLarge MEMBER displayLarge)
    Q_PROPERTY(lirafon::CvTextStyle displayMedium MEMBER displayMedium)
    Q_PROPERTY(lirafon::CvTextStyle displaySmall MEMBER displaySmall)
    Q_PROPERTY(lirafon::CvTextStyle headlineMedium MEMBER headlineMedium)
    Q_PROPERTY(lirafon::CvTextStyle headlineSmall MEMBER headlineSmall)
    Q_PROPERTY(lirafon::CvTextStyle titleLarge MEMBER titleLarge)
    Q_PROPERTY(lirafon::CvTextStyle titleMedium MEMBER titleMedium)
    Q_PROPERTY(lirafon::CvTextStyle titleSmall MEMBER titleSmall)
    Q_PROPERTY(lirafon::CvTextStyle bodyLarge MEMBER bodyLarge)
    Q_PROPERTY(lirafon::CvTextStyle bodyMedium MEMBER bodyMedium)
    Q_PROPERTY(lirafon::CvTextStyle bodySmall MEMBER bodySmall)
    Q_PROPERTY(lirafon::CvTextStyle labelLarge MEMBER labelLarge)
    Q_PROPERTY(lirafon::CvTextStyle labelMedium MEMBER labelMedium)
    Q_PROPERTY(lirafon::CvTextStyle labelSmall MEMBER labelSmall)

public:
    CvTextStyle displayLarge;
    CvTextStyle displayMedium;
    CvTextStyle displaySmall;
    CvTextStyle headlineMedium;
    CvTextStyle headlineSmall;
    CvTextStyle titleLarge;
    CvTextStyle titleMedium;
    CvTextStyle titleSmall;
    CvTextStyle bodyLarge;
    CvTextStyle bodyMedium;
    CvTextStyle bodySmall;
    CvTextStyle labelLarge;
    CvTextStyle labelMedium;
    CvTextStyle labelSmall;

    static CvTextTheme build(const CvPalette& palette);

    bool operator==(const CvTextTheme&) const = default;
};

} // namespace lirafon
