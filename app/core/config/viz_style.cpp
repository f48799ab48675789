#include "viz_style.h"

#include <QMetaEnum>

namespace lirafon {

QString vizStyleName(VizStyle style)
{
    return QString::fromLatin1(QMetaEnum::fromType<VizStyle>().valueToKey(int(style)));
}

VizStyle parseVizStyle(const std::optional<QString>& name)
{
    if (!name || name->isEmpty())
        return VizStyle::none;
    bool known = false;
    const int value = QMetaEnum::fromType<VizStyle>().keyToValue(name->toLatin1().constData(), &known);
    return known && name->toLatin1() == QMetaEnum::fromType<VizStyle>().valueToKey(value) ? VizStyle(value)
                                                                                          : VizStyle::auroraGlow;
}

} // namespace lirafon
