// Window width classes in logical pixels: mobile under 600, tablet from 600 to under 1024, desktop
// from 1024. Every screen with a desktop form asks isDesktopShell with its window's width.
#pragma once

#include <QObject>
#include <QQmlEngine>

namespace lirafon {

class Breakpoints : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int tablet READ tablet CONSTANT)
    Q_PROPERTY(int desktop READ desktop CONSTANT)

public:
    enum WidthClass { Mobile, Tablet, Desktop };
    Q_ENUM(WidthClass)

    static constexpr int kTablet = 600;
    static constexpr int kDesktop = 1024;

    Q_INVOKABLE static lirafon::Breakpoints::WidthClass widthClass(qreal width)
    {
        return width >= kDesktop ? Desktop : width >= kTablet ? Tablet : Mobile;
    }
    Q_INVOKABLE static bool isDesktopShell(qreal width) { return widthClass(width) == Desktop; }

    static int tablet() { return kTablet; }
    static int desktop() { return kDesktop; }
};

} // namespace lirafon
