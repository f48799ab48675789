/*
 * Reduces the window width to a platform name and signals only when that name changes.
 */
#include "home_screen_state.h"

#include "core/utils/breakpoints.h"

namespace lirafon {

HomeScreenState::HomeScreenState(QObject* parent)
    : QObject(parent)
{
}

QString HomeScreenState::platformFor(qreal windowWidth)
{
    switch (Breakpoints::widthClass(windowWidth)) {
    case Breakpoints::Desktop:
        return QStringLiteral("desktop");
    case Breakpoints::Tablet:
        return QStringLiteral("tablet");
    case Breakpoints::Mobile:
        break;
    }
    return QStringLiteral("mobile");
}

void HomeScreenState::setWindowWidth(qreal width)
{
    if (qFuzzyCompare(m_windowWidth, width))
        return;
    // Read before the width is stored, since the platform is computed from it. Going from 700 to
    // 900 stays "tablet" and is silent; 900 to 1100 signals.
    const QString before = platform();
    m_windowWidth = width;
    if (platform() != before)
        emit platformChanged();
}

} // namespace lirafon
