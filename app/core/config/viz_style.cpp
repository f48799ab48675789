/*
 * Turns a visualisation style into its stored name, its Persian label and its description, and
 * turns a name or an index back into a style. The names are the enumerators' own keys from Qt's
 * meta-object, so renaming an enumerator makes names already stored unknown to parseVizStyle.
 */
#include "viz_style.h"

#include <QMetaEnum>

#include <algorithm>

namespace lirafon {

QString vizStyleName(VizStyle style)
{
    return QString::fromLatin1(QMetaEnum::fromType<VizStyle>().valueToKey(int(style)));
}

QString vizStyleLabel(VizStyle style)
{
    switch (style) {
    case VizStyle::none: return QStringLiteral("خاموش");
    case VizStyle::auroraGlow: return QStringLiteral("شفق نورانی");
    case VizStyle::particles: return QStringLiteral("ذرات و ضربه");
    case VizStyle::ring3d: return QStringLiteral("حلقهٔ سه‌بعدی");
    case VizStyle::tunnel3d: return QStringLiteral("تونل سه‌بعدی");
    case VizStyle::orb3d: return QStringLiteral("کرهٔ سه‌بعدی");
    }
    // Reached only by a value that matches no case, which gets an empty label.
    return {};
}

QString vizStyleDescription(VizStyle style)
{
    switch (style) {
    case VizStyle::none: return QStringLiteral("بدون افکت");
    case VizStyle::auroraGlow: return QStringLiteral("لکه‌های نور محو با نفسِ باس");
    case VizStyle::particles: return QStringLiteral("میدان ذره + حلقهٔ شوک روی بیت");
    case VizStyle::ring3d: return QStringLiteral("دیسک چرخان از میله‌ها");
    case VizStyle::tunnel3d: return QStringLiteral("تونل نئونی با سرعتِ وابسته به آهنگ");
    case VizStyle::orb3d: return QStringLiteral("کرهٔ نقطه‌ای که با صدا نفس می‌کشد");
    }
    return {};
}

VizStyle vizStyleAt(int index)
{
    // orb3d is the upper bound, so an index above it gives orb3d and -1 gives the style numbered
    // 0. A style numbered after orb3d needs this bound moved.
    return VizStyle(std::clamp(index, 0, int(VizStyle::orb3d)));
}

// A missing or empty name means no effect, while a name that is not recognised falls back to
// auroraGlow.
VizStyle parseVizStyle(const std::optional<QString>& name)
{
    if (!name || name->isEmpty())
        return VizStyle::none;
    bool known = false;
    const int value = QMetaEnum::fromType<VizStyle>().keyToValue(name->toLatin1().constData(), &known);
    // keyToValue also accepts a key with its scope in front. Comparing the text with the key of
    // the value found lets only the plain form through, such as ring3d.
    return known && name->toLatin1() == QMetaEnum::fromType<VizStyle>().valueToKey(value) ? VizStyle(value)
                                                                                          : VizStyle::auroraGlow;
}

} // namespace lirafon
