/*
 * Builds a banner's gradient from colour texts, skipping those that do not parse: three texts with
 * one unreadable still give a two-colour gradient.
 */
#include "cta_gradient.h"

namespace lirafon {

CtaGradient::CtaGradient(QObject* parent)
    : QObject(parent)
{
}

CvLinearGradient CtaGradient::resolve(const QStringList& texts, const CvLinearGradient& brand)
{
    QList<QColor> colours;
    for (const QString& text : texts) {
        if (const auto colour = CvPalette::parseHex(text))
            colours.append(*colour);
    }
    if (colours.size() < 2)
        return brand;
    return CvLinearGradient{QPointF(0, 0), QPointF(1, 1), colours};
}

} // namespace lirafon
