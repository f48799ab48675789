// The client's eleven colours, one palette dark and one light, each filled from the configuration's
// colour map over built-in defaults.
#pragma once

#include <QColor>
#include <QtQmlIntegration/qqmlintegration.h>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointF>
#include <QString>

#include <optional>

namespace lirafon {

// A linear gradient between two points of the painted box in relative coordinates (0,0 the
// top-left corner, 1,1 the bottom-right one), the colours spread evenly.
struct CvLinearGradient {
    Q_GADGET
    QML_VALUE_TYPE(cvLinearGradient)
    Q_PROPERTY(QPointF begin MEMBER begin)
    Q_PROPERTY(QPointF end MEMBER end)
    Q_PROPERTY(QList<QColor> colors MEMBER colors)

public:
    QPointF begin;
    QPointF end;
    QList<QColor> colors;

    bool operator==(const CvLinearGradient&) const = default;
};

struct CvPalette {
    Q_GADGET
    QML_VALUE_TYPE(cvPalette)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor surface MEMBER surface)
    Q_PROPERTY(QColor border MEMBER border)
    Q_PROPERTY(QColor textMuted MEMBER textMuted)
    Q_PROPERTY(QColor panel MEMBER panel)
    Q_PROPERTY(QColor accent MEMBER accent)
    Q_PROPERTY(QColor secondary MEMBER secondary)
    Q_PROPERTY(QColor tertiary MEMBER tertiary)
    Q_PROPERTY(QColor text MEMBER text)
    Q_PROPERTY(QColor shadow MEMBER shadow)
    Q_PROPERTY(QColor textFaint MEMBER textFaint)
    Q_PROPERTY(bool isDark MEMBER isDark)
    Q_PROPERTY(lirafon::CvLinearGradient brandGradient READ brandGradient)

public:
    QColor background;   // cl_1
    QColor surface;      // cl_2
    QColor border;       // cl_3
    QColor textMuted;    // cl_4
    QColor panel;        // cl_5
    QColor accent;       // cl_6
    QColor secondary;    // cl_7
    QColor tertiary;     // cl_8
    QColor text;         // cl_9
    QColor shadow;       // cl_10
    QColor textFaint;    // cl_11
    bool isDark = true;

    static const CvPalette& builtInDark();
    static const CvPalette& builtInLight();

    // "#fff", "ee2193", "#80FF0000" (alpha first); none for anything else.
    static std::optional<QColor> parseHex(const std::optional<QString>& text);
    // The built-in palette of that brightness with every colour the map gives under its key
    // ("cl_1" … "cl_11") that parses.
    static CvPalette fromConfig(const std::optional<QMap<QString, QString>>& colours, bool isDark);

    // From the top-left to the bottom-right corner (not mirrored for right-to-left text), accent
    // to secondary.
    CvLinearGradient brandGradient() const;

    bool operator==(const CvPalette& other) const;
};

size_t qHash(const CvPalette& palette, size_t seed = 0);

} // namespace lirafon
