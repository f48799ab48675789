// The artist hero's rules for its views: which picture fills it, which stands in the desktop
// avatar, and, for the collapsing bar of narrow windows, how far it has collapsed and how opaque
// its title is.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace lirafon {

class ArtistHeroRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double expandedHeight READ expandedHeight CONSTANT)
    Q_PROPERTY(double toolbarHeight READ toolbarHeight CONSTANT)

public:
    static constexpr double kExpandedHeight = 340;
    static constexpr double kToolbarHeight = 56;
    // The title starts to show once the bar has collapsed this far.
    static constexpr double kTitleFadeFrom = 0.75;

    using QObject::QObject;

    // The background, or the image when there is no background.
    Q_INVOKABLE static QString heroPicture(const QString& background, const QString& image);
    // The desktop avatar: the image, or the hero picture when there is no image.
    Q_INVOKABLE static QString avatar(const QString& image, const QString& heroPicture);
    // How far the bar of height `height` has collapsed, from 0 (fully open) to 1 (down to the
    // toolbar below the window's top inset).
    Q_INVOKABLE static double collapseFraction(double topInset, double height);
    // The bar title's opacity at collapse fraction `t`: 0 until three quarters, then rising to 1.
    Q_INVOKABLE static double titleOpacity(double t);

    static double expandedHeight() { return kExpandedHeight; }
    static double toolbarHeight() { return kToolbarHeight; }
};

} // namespace lirafon
