/*
 * Fills palettes of eleven colours and compares them. kColourFields ties each position to one
 * member, and the built-in palettes, the reading of the configuration, equality and hashing all
 * walk that table, so its order has to match both the key numbers and the literals given to
 * makePalette. fromConfig starts from a built-in palette and lets parseHex decide which entries
 * replace a colour.
 */
#include "cv_palette.h"

#include <QHashFunctions>

#include <algorithm>
#include <array>

namespace lirafon {

namespace {

// The palette's colours in the order of their configuration keys cl_1 … cl_11.
constexpr std::array<QColor CvPalette::*, 11> kColourFields = {
    &CvPalette::background, &CvPalette::surface, &CvPalette::border,  &CvPalette::textMuted,
    &CvPalette::panel,      &CvPalette::accent,  &CvPalette::secondary, &CvPalette::tertiary,
    &CvPalette::text,       &CvPalette::shadow,  &CvPalette::textFaint,
};

// The values are ARGB, so a leading FF is full opacity.
CvPalette makePalette(const std::array<QRgb, 11>& colours, bool isDark)
{
    CvPalette palette;
    for (std::size_t i = 0; i < kColourFields.size(); ++i)
        palette.*kColourFields[i] = QColor::fromRgba(colours[i]);
    palette.isDark = isDark;
    return palette;
}

bool isHexDigit(QChar digit)
{
    const char16_t c = digit.unicode();
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Index 0 gives cl_1 and index 10 gives cl_11.
QString configKey(std::size_t index)
{
    return QStringLiteral("cl_%1").arg(index + 1);
}

} // namespace

const CvPalette& CvPalette::builtInDark()
{
    static const CvPalette palette = makePalette({0xFF050A12, 0xFF0F1218, 0xFF4F4F59, 0xFFA9A9B7, 0xFF141416, 0xFFEE2193,
                                                  0xFF34CEB7, 0xFF0F4A31, 0xFFFFFFFF, 0xFF000000, 0xFF999999},
                                                 true);
    return palette;
}

const CvPalette& CvPalette::builtInLight()
{
    static const CvPalette palette = makePalette({0xFFF7F7F7, 0xFFEAEAEA, 0xFFE1E1E1, 0xFF424242, 0xFFF4F4F6, 0xFFEE2193,
                                                  0xFF34CEB7, 0xFF0F4A31, 0xFF141416, 0xFFFFFFFF, 0xFF999999},
                                                 false);
    return palette;
}

std::optional<QColor> CvPalette::parseHex(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    // The steps feed each other: "#fff" becomes fff, then ffffff, then FFffffff, an opaque white.
    // "#80FF0000" already has eight digits once the # is gone and keeps its alpha of 0x80.
    QString digits = text->trimmed();
    const qsizetype hash = digits.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        digits.remove(hash, 1);
    if (digits.size() == 3)
        digits = QString(digits[0]) + digits[0] + digits[1] + digits[1] + digits[2] + digits[2];
    if (digits.size() == 6)
        digits.prepend(QLatin1String("FF"));
    if (digits.size() != 8)
        return std::nullopt;
    bool ok = false;
    const QRgb argb = digits.toUInt(&ok, 16);
    // toUInt in base 16 also takes a sign or a 0x prefix, so "0xFFFFFF", eight characters long,
    // would get through without the check of each digit.
    if (!ok || !std::all_of(digits.cbegin(), digits.cend(), isHexDigit))
        return std::nullopt;
    return QColor::fromRgba(argb);
}

CvPalette CvPalette::fromConfig(const std::optional<QMap<QString, QString>>& colours, bool isDark)
{
    CvPalette palette = isDark ? builtInDark() : builtInLight();
    if (!colours || colours->isEmpty())
        return palette;
    for (std::size_t i = 0; i < kColourFields.size(); ++i) {
        // A key that is absent, or whose text does not parse, leaves the built-in colour in place.
        const auto entry = colours->constFind(configKey(i));
        if (entry == colours->cend())
            continue;
        if (const auto colour = parseHex(*entry))
            palette.*kColourFields[i] = *colour;
    }
    palette.isDark = isDark;
    return palette;
}

CvLinearGradient CvPalette::brandGradient() const
{
    return CvLinearGradient{QPointF(0, 0), QPointF(1, 1), {accent, secondary}};
}

bool CvPalette::operator==(const CvPalette& other) const
{
    for (const auto field : kColourFields) {
        // QColor's own comparison also looks at the colour spec, so one colour stored as HSL and
        // as RGB would differ there.
        if ((this->*field).rgba() != (other.*field).rgba())
            return false;
    }
    return isDark == other.isDark;
}

size_t qHash(const CvPalette& palette, size_t seed)
{
    // Has to take in the same values as operator==, so that equal palettes get equal hashes.
    QtPrivate::QHashCombine combine;
    for (const auto field : kColourFields)
        seed = combine(seed, (palette.*field).rgba());
    return combine(seed, palette.isDark);
}

} // namespace lirafon
