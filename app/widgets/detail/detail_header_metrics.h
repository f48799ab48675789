// The geometry of the post and playlist pages' headers. Below the desktop shell the header is a
// pinned bar that collapses as the page scrolls, from 406 pixels with a description (358 without)
// to its 56-pixel toolbar; its small title fades in over the last quarter of the collapse. The
// narrow header blurs the cover behind it with a sigma of 38, the desktop hero with 48; without a
// cover neither draws a blurred background.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QUrl>

namespace lirafon {

class DetailHeaderMetrics : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double toolbarHeight READ toolbarHeight CONSTANT)
    Q_PROPERTY(double heroHeight READ heroHeight CONSTANT)

public:
    static constexpr double kToolbarHeight = 56;
    static constexpr double kExpandedHeight = 358;
    static constexpr double kExpandedWithDescription = 406;
    static constexpr double kHeroHeight = 420;
    static constexpr int kNarrowBlur = 38;
    static constexpr int kHeroBlur = 48;

    using QObject::QObject;

    static double toolbarHeight() { return kToolbarHeight; }
    static double heroHeight() { return kHeroHeight; }

    Q_INVOKABLE static double expandedHeight(const QString& description);
    // The bar's height when the page has scrolled by `scrolled` (below 0 while pulled past the
    // top, which stretches the bar): never below the toolbar under the top inset.
    Q_INVOKABLE static double barHeight(double expanded, double topInset, double scrolled);
    // How far the bar has collapsed, 0 expanded to 1 at its toolbar.
    Q_INVOKABLE static double collapseFraction(double expanded, double topInset, double barHeight);
    // The collapsed title: transparent until three quarters of the collapse, then fading in.
    Q_INVOKABLE static double titleOpacity(double collapseFraction);
    // The blurred background of the narrow header or of the desktop hero; none without a cover.
    Q_INVOKABLE static QUrl background(const QString& cover, bool hero);
};

} // namespace lirafon
