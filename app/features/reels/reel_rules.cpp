/*
 * Computes page numbers, sizes and counter texts from the arguments alone; an unknown id or a
 * missing aspect gets a fallback instead of an error.
 */
#include "reel_rules.h"

#include "reels_texts.h"

namespace lirafon {

int ReelRules::startPage(const QList<Release>& reels, std::optional<qint64> initialId)
{
    if (!initialId)
        return 0;
    for (qsizetype page = 0; page < reels.size(); ++page) {
        if (reels[page].id == *initialId)
            return int(page);
    }
    return 0;
}

QList<int> ReelRules::upNextPages(int page, int count)
{
    QList<int> pages;
    for (int next = page + 1; next <= page + kUpNextPages && next < count; ++next) {
        // Skips negative pages: from page -1 the list starts at 0. Near the end it is shorter:
        // page 3 of 6 gives 4 and 5.
        if (next >= 0)
            pages.append(next);
    }
    return pages;
}

QSizeF ReelRules::coverSize(double boxWidth, double boxHeight, double aspect)
{
    const double a = aspect > 0 ? aspect : kDefaultAspect;
    // A 400 by 800 box at 0.5625 would be only 711 high at full width, so the height decides: 450
    // by 800.
    if (boxWidth / a >= boxHeight)
        return QSizeF(boxWidth, boxWidth / a);
    return QSizeF(a * boxHeight, boxHeight);
}

QString ReelRules::commentLabel(double count)
{
    return count >= 1 ? QString::number(qint64(count)) : QString();
}

QString ReelRules::viewsLine(double views)
{
    return QString::number(qint64(views)) + QLatin1Char(' ') + QString::fromUtf8(reels_texts::kViews);
}

} // namespace lirafon
